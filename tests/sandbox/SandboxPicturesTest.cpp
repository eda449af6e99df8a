// Every sandbox scene drawn by the GL renderer (offscreen) on a portrait phone screen and on a
// landscape window: a bright picture with something to see in the middle. Skipped where the
// machine has no GL at all. With WARDEN_SANDBOX_PICTURES set to a directory, the pictures are
// kept there as <scene>-<portrait|landscape>[-<frame>].png, to look at. Each is also compared with its
// reference picture in tests/sandbox/reference (WARDEN_UPDATE_REFERENCES=1 rewrites them).

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/RenderTestScene.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/RgbaImage.h"
#include "engine/ui/UiInputSystem.h"
#include "sandbox/SandboxCatalog.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Frames at which each scene is drawn and compared with its references.
constexpr int kMoments[] = {60, 120, 200};

// One renderer for the whole suite: making a GL context takes longer than drawing a frame. Made
// as the engine's renderer tests make theirs (fonts from the tree, the driver kept loaded).
engine::Renderer* SharedRenderer(std::string& whyNot) {
    static std::string reason;
    static const std::unique_ptr<engine::Renderer> renderer = rendertest::MakeRenderer(reason);
    whyNot = reason;
    return renderer.get();
}

struct PictureStats {
    double meanLuminance = 0;      // 0..1 over the whole picture
    double darkFraction = 0;       // pixels below a luminance of 0.35
    std::size_t middleColours = 0; // distinct colours (5 bits a channel) in the middle quarter
};

PictureStats Measure(const engine::RgbaImage& image) {
    PictureStats stats;
    std::set<unsigned> colours;
    int dark = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 c = image.At(x, y);
            const double l = (0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z) / 255.0;
            stats.meanLuminance += l;
            dark += l < 0.35 ? 1 : 0;
            if (x > image.width / 4 && x < image.width * 3 / 4 && y > image.height / 4 &&
                y < image.height * 3 / 4) {
                colours.insert(static_cast<unsigned>((c.x >> 3) << 10 | (c.y >> 3) << 5 | (c.z >> 3)));
            }
        }
    }
    const double pixels = static_cast<double>(image.width) * image.height;
    stats.meanLuminance /= pixels;
    stats.darkFraction = dark / pixels;
    stats.middleColours = colours.size();
    return stats;
}

class SandboxPictures : public ::testing::TestWithParam<std::string> {};

TEST_P(SandboxPictures, AreBrightWithSomethingInTheMiddleOnBothScreenShapes) {
    std::string whyNot;
    engine::Renderer* renderer = SharedRenderer(whyNot);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no offscreen GL context: " << whyNot;
    }
    struct Screen {
        const char* name;
        int width, height;
    };
    for (const Screen& screen : {Screen{"portrait", 270, 480}, Screen{"landscape", 480, 270}}) {
        engine::LogCapture log;
        engine::Engine engine;
        sandbox::RegisterSandboxScenes(engine);
        ASSERT_TRUE(engine.LoadScene(sandbox::SandboxSceneName(GetParam())));
        // What a front end does: tell the camera and the interface the screen's size.
        engine.System<engine::UiInputSystem>().SetScreenSize({screen.width, screen.height});
        engine::Camera::Main(engine)->SetViewportSize(screen.width, screen.height);
        // Several moments: a scene that moves (a camera blend, a panel unfolding) is seen mid-way
        // too. The first keeps the plain name of the picture.
        for (const int frame : kMoments) {
            engine.StepFrames(frame - static_cast<int>(engine.time().frameCount), kDt);
            const std::string name = GetParam() + "-" + screen.name +
                                     (frame == kMoments[0] ? std::string() : "-" + std::to_string(frame));
            const std::string where = name + " (frame " + std::to_string(frame) + ")";
            renderer->RenderFrame(engine, screen.width, screen.height);
            const engine::RgbaImage picture = renderer->ReadPixels();
            if (const char* keep = std::getenv("WARDEN_SANDBOX_PICTURES")) {
                engine::WritePng(std::string(keep) + "/" + name + ".png", picture);
            }
            const PictureStats stats = Measure(picture);
            EXPECT_GT(stats.meanLuminance, 0.7) << where << ": bright";
            EXPECT_LT(stats.darkFraction, 0.05) << where << ": hardly anything dark";
            EXPECT_GE(stats.middleColours, 100u) << where << ": the middle of the screen shows the scene";
            EXPECT_GT(renderer->stats().meshesDrawn, 0u) << where;
            EXPECT_TRUE(rendertest::MatchesReference(
                picture, std::string(WARDEN_SOURCE_DIR "/tests/sandbox/reference/") + name + ".png", 24,
                0.01))
                << where;
        }
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Info) << screen.name << ": " << line.text;
        }
    }
}

std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const auto& scene : sandbox::SandboxCatalog::Builtin().scenes()) {
        names.push_back(scene.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SandboxPictures, ::testing::ValuesIn(CatalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
