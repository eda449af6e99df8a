/*
 * Checks how a renderer comes into being and how it fails to: with broken function loaders, beside
 * a second renderer, on a desktop core context and without any driver. Failures are judged by a
 * null result plus exactly one captured log line, successes mostly by comparing whole frames pixel
 * for pixel. The tests that need a working GL skip themselves when no context can be made, so the
 * last one still runs on a machine without it.
 */
#include "RenderTestScene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace {

void* NoFunctions(const char*) {
    return nullptr;
}

// Everything but one entry point, as an old or cut-down driver would offer.
void* AllButInstancing(const char* name) {
    if (std::string_view(name) == "glDrawElementsInstanced") {
        return nullptr;
    }
    return engine::OffscreenContext::loader()(name);
}

TEST(RendererCreation, AContextThatLacksEntryPointsGivesNoRendererAndOneLine) {
    auto context = engine::OffscreenContext::Create();
    if (context == nullptr) {
        GTEST_SKIP() << "no offscreen GL context";
    }
    // MakeRenderer does this for the tests that use it. Here the context is made by hand, so the
    // pinning is too, and it has to come after creation, when the driver's libraries are loaded.
    rendertest::PinLoadedLibraries();
    struct Case {
        const char* name;
        engine::GlLoaderFn loader;
        const char* fragment;
    };
    const Case cases[] = {
        {"no loader", nullptr, "no GL loader"},
        {"nothing loads", &NoFunctions, "glGetString"},
        {"no instancing", &AllButInstancing, "glDrawElementsInstanced"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(engine::Renderer::Create(c.loader, rendertest::TestDef()), nullptr) << c.name;
        // ASSERT rather than EXPECT: the next line reads Lines()[0], which an empty log would not
        // have.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.name << ": " << log.Lines()[0].text;
    }
}

TEST(RendererCreation, ARendererReportsItsContext) {
    WARDEN_REQUIRE_RENDERER(renderer);
    EXPECT_NE(renderer->glVersion().find("OpenGL ES 3"), std::string::npos) << renderer->glVersion();
    EXPECT_FALSE(renderer->glRenderer().empty());
    EXPECT_EQ(renderer->msaaSamples(), 4) << "llvmpipe offers 4x multisampling";
    EXPECT_TRUE(renderer->ReadPixels().empty()) << "nothing drawn yet";
}

TEST(RendererCreation, RenderersWithTheirOwnContextsWorkSideBySide) {
    WARDEN_REQUIRE_RENDERER(first);
    rendertest::SceneFixture scene;
    scene.AddCube("Cube", rendertest::Colour(1, 0, 0), {0, 0.5f, 0});
    const engine::RgbaImage before = scene.Render(*first);
    {
        // The first renderer has shown that GL works here, so a failing second one is an error and
        // no reason to skip; hence MakeRenderer and an assertion instead of the macro.
        std::string why;
        auto second = rendertest::MakeRenderer(why);
        ASSERT_NE(second, nullptr) << why;
        EXPECT_EQ(scene.Render(*second).pixels, before.pixels);
    }
    // The second one's context is gone; the first still draws in its own.
    EXPECT_EQ(scene.Render(*first).pixels, before.pixels);
}

TEST(RendererCreation, ADesktopCoreContextDrawsWhatAnEsContextDraws) {
    WARDEN_REQUIRE_RENDERER(es);
    auto core =
        engine::Renderer::CreateOffscreen(rendertest::TestDef(), engine::OffscreenContext::Api::GlCore33);
    if (core == nullptr) {
        GTEST_SKIP() << "no desktop GL 3.3 core context";
    }
    EXPECT_EQ(core->glVersion().find("OpenGL ES"), std::string::npos) << core->glVersion();
    rendertest::SceneFixture scene;
    scene.AddCube("Cube", rendertest::Colour(1, 0, 0), {0, 0.5f, 0});
    scene.Add("Floor", engine::ShareMesh(engine::MakePlane({8, 8})),
              std::make_shared<engine::Material>("floor", rendertest::Colour(0.5f, 0.6f, 0.4f)), {0, 0, 0});
    const engine::RgbaImage fromEs = scene.Render(*es);
    const engine::RgbaImage fromCore = scene.Render(*core);
    EXPECT_EQ(fromCore.pixels, fromEs.pixels);
    // Two equally empty frames would pass the comparison above; this makes sure the cube is really
    // there.
    EXPECT_GT(rendertest::CountNear(fromCore, {255, 0, 0, 255}), 20);
}

// With no GL driver at all, creation fails with one line and the caller goes on. Run in a fresh
// process: the driver list is read once per process, before any context exists.
TEST(RendererCreationDeathTest, WithoutAnyDriverCreationFailsWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the changed environment does not reach other tests.
    // The exit code carries both checks back to the parent.
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
            engine::LogCapture log;
            const bool none = engine::Renderer::CreateOffscreen(rendertest::TestDef()) == nullptr;
            const bool oneLine = log.Lines().size() == 1 && log.Contains("rendering is off");
            std::exit(none && oneLine ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
