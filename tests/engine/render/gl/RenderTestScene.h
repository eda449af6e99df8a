#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/RgbaImage.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <link.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace rendertest {

// 4x multisampling on every driver, so that pictures do not depend on the driver's choice (the
// affordable choice has a test of its own).
inline engine::RendererDef TestDef() {
    engine::RendererDef def;
    def.antiAliasing = engine::RendererDef::AntiAliasing::Multisample;
    def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
    def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    return def;
}

// Keeps every shared library loaded so far mapped until the process ends. The GL driver unloads
// itself at exit, before the leak checker runs; its allocations would then show as leaks from
// unknown code, which no suppression can name. Pinned, they are attributed to the driver's own
// libraries (tests/lsan.supp suppresses those, and only those).
inline void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// An offscreen renderer, or null with `why` holding the logged reason. Tests render tiny images;
// two rasteriser threads are plenty and keep parallel test runs light.
inline std::unique_ptr<engine::Renderer> MakeRenderer(std::string& why,
                                                      const engine::RendererDef& def = TestDef()) {
    setenv("LP_NUM_THREADS", "2", 0);
    engine::LogCapture log;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(def);
    if (renderer != nullptr) {
        PinLoadedLibraries();
    }
    for (const engine::LogLine& line : log.Lines()) {
        why += line.text + " ";
    }
    return renderer;
}

// Skips the test when the machine has no usable GL at all.
#define WARDEN_REQUIRE_RENDERER(renderer, ...)                                                               \
    std::string whyNoRenderer_;                                                                              \
    auto renderer = rendertest::MakeRenderer(whyNoRenderer_ __VA_OPT__(, ) __VA_ARGS__);                     \
    if (renderer == nullptr) {                                                                               \
        GTEST_SKIP() << "no offscreen GL context: " << whyNoRenderer_;                                       \
    }

inline glm::vec4 Colour(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// An unlit material: its colour lands in the image as it is (0 and 1 survive the display encoding).
inline std::shared_ptr<engine::Material> Flat(const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>("flat", colour);
    material->SetUnlit(true);
    return material;
}

// An engine with a main camera looking at the origin from above and behind (-Z), sized to the frame.
struct SceneFixture {
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    engine::Engine engine;
    engine::Camera* camera = nullptr;

    explicit SceneFixture(glm::vec3 eye = {0, 6, -8}, glm::vec3 target = {0, 0, 0}, int width = kWidth,
                          int height = kHeight) {
        auto& object = engine.activeScene().CreateObject("Camera");
        object.transform().SetPosition(eye);
        object.transform().LookAt(target);
        camera = &object.AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetViewportSize(width, height);
        engine.System<engine::RenderSettings>().clearColour = {0, 0, 0, 1};
    }

    engine::MeshRenderer& Add(const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material, glm::vec3 position) {
        auto& object = engine.activeScene().CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }
    engine::MeshRenderer& AddCube(const std::string& name, const glm::vec4& colour, glm::vec3 position,
                                  float size = 1.0f) {
        return Add(name, engine::ShareMesh(engine::MakeBox(glm::vec3(size))), Flat(colour), position);
    }
    // Steps one frame so the render world rebuilds its draw list, then renders.
    engine::RgbaImage Render(engine::Renderer& renderer, int width = kWidth, int height = kHeight) {
        engine.Step(1.0f / 60.0f);
        renderer.RenderFrame(engine, width, height);
        return renderer.ReadPixels();
    }
    glm::ivec2 ScreenOf(const glm::vec3& world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

inline bool Near(const glm::u8vec4& a, const glm::u8vec4& b, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance) {
            return false;
        }
    }
    return true;
}

inline int CountPixels(const engine::RgbaImage& image, const std::function<bool(glm::u8vec4)>& match) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            count += match(image.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

inline int CountNear(const engine::RgbaImage& image, const glm::u8vec4& colour, int tolerance = 3) {
    return CountPixels(image, [&](glm::u8vec4 p) { return Near(p, colour, tolerance); });
}

// Pixels clearly more red than green or blue (a red object under any light).
inline bool Reddish(glm::u8vec4 p) {
    return p.x > p.y + 60 && p.x > p.z + 60;
}

// The share of pixels whose largest channel step from `expected` is above `threshold`, and the
// largest step; a size mismatch gives a share of 1.
struct PictureDifference {
    double share = 1.0;
    int differing = 0;
    int worst = 255;
};
inline PictureDifference Compare(const engine::RgbaImage& image, const engine::RgbaImage& expected,
                                 int threshold = 24) {
    PictureDifference d;
    if (expected.width != image.width || expected.height != image.height) {
        return d;
    }
    d.worst = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        int pixelWorst = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            pixelWorst =
                std::max(pixelWorst, std::abs(int(image.pixels[i + k]) - int(expected.pixels[i + k])));
        }
        d.worst = std::max(d.worst, pixelWorst);
        d.differing += pixelWorst > threshold ? 1 : 0;
    }
    d.share = static_cast<double>(d.differing) / (static_cast<double>(image.width) * image.height);
    return d;
}

// Compares a frame with a committed reference picture: pixels whose largest channel step is
// above `threshold` count as differing, and at most `maxShare` of them may. Drivers and paths
// differ in a few edge pixels, hence the tolerance. With WARDEN_UPDATE_REFERENCES=1 the picture
// is rewritten instead (after a deliberate change of look, in the same commit); a failing frame
// is written next to the temporary directory's name for a look.
inline testing::AssertionResult MatchesReference(const engine::RgbaImage& image,
                                                 const std::string& referencePath, int threshold = 24,
                                                 double maxShare = 0.005) {
    const char* update = std::getenv("WARDEN_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
        return engine::WritePng(referencePath, image)
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << "cannot write " << referencePath;
    }
    engine::RgbaImage expected;
    if (!engine::ReadPng(referencePath, expected)) {
        return testing::AssertionFailure()
               << "no reference picture " << referencePath << "; make it with WARDEN_UPDATE_REFERENCES=1";
    }
    if (expected.width != image.width || expected.height != image.height) {
        return testing::AssertionFailure() << "reference is " << expected.width << "x" << expected.height
                                           << ", the frame " << image.width << "x" << image.height;
    }
    const PictureDifference d = Compare(image, expected, threshold);
    if (d.share <= maxShare) {
        return testing::AssertionSuccess();
    }
    const std::string actual =
        (std::filesystem::temp_directory_path() / (std::filesystem::path(referencePath).stem().string() +
                                                   "-actual-" + std::to_string(::getpid()) + ".png"))
            .string();
    engine::WritePng(actual, image);
    return testing::AssertionFailure() << d.differing << " pixels (" << d.share * 100 << "%) differ from "
                                       << referencePath << " by more than " << threshold
                                       << "; the largest step is " << d.worst << ". This frame: " << actual;
}

inline testing::AssertionResult PixelIs(const engine::RgbaImage& image, glm::ivec2 screen,
                                        glm::u8vec4 expected, int tolerance = 3) {
    const glm::u8vec4 got = image.AtScreen(screen.x, screen.y);
    if (Near(got, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << screen.x << ", " << screen.y << ") from the bottom is (" << int(got.x) << ", "
           << int(got.y) << ", " << int(got.z) << ", " << int(got.w) << "), expected (" << int(expected.x)
           << ", " << int(expected.y) << ", " << int(expected.z) << ", " << int(expected.w) << ")";
}

} // namespace rendertest
