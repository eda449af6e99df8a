/*
 * Runs a small scene without a window and checks the result structure, the engine's frame count
 * and the picture that is written. The fixture puts a red cube on a blue background, so one pixel
 * in the middle and one at the edge show whether the right frame was drawn. Tests that need a
 * picture first make a probe renderer and are skipped if that fails. The last tests check the
 * memory figures read from the system.
 */
#include "frontends/headless/HeadlessRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/RenderTestScene.h"
#include "engine/render/gl/RgbaImage.h"
#include "engine/ui/UiInputSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct HeadlessRunFixture : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("warden-headless-" + std::to_string(::getpid()));
    rendertest::SceneFixture scene{{0, 0, -5}, {0, 0, 0}};
    frontend::HeadlessDef def;

    void SetUp() override {
        setenv("LP_NUM_THREADS", "2", 0);
        scene.engine.System<engine::RenderSettings>().clearColour = {0, 0, 1, 1};
        scene.AddCube("Cube", {1, 0, 0, 1}, {0, 0, 0});
        def.size = {48, 80};
        def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
        def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The current time is passed as the start from which the first frame is timed. Calling this
    // twice continues on the same engine, so the frame count adds up.
    frontend::HeadlessResult Run() {
        return frontend::RunHeadless(scene.engine, def, std::chrono::steady_clock::now());
    }
};

TEST_F(HeadlessRunFixture, WithoutAScreenshotNothingIsDrawn) {
    def.frames = 12;
    const frontend::HeadlessResult result = Run();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(scene.engine.time().frameCount, 12);
    EXPECT_TRUE(result.renderer.empty());
    EXPECT_FALSE(result.firstFrameMs);
    // The interface and the camera are laid out for the asked size all the same.
    EXPECT_EQ(scene.engine.System<engine::UiInputSystem>().screenSize(), glm::vec2(48, 80));
    EXPECT_EQ(scene.camera->viewportWidth(), 48);

    // The frame limit is removed so that the time limit decides: 0.5 seconds at 60 frames a second
    // is 30 more frames on top of the first 12.
    def.frames.reset();
    def.seconds = 0.5;
    Run();
    EXPECT_EQ(scene.engine.time().frameCount, 12 + 30);
}

TEST_F(HeadlessRunFixture, AScreenshotIsTheLastFrameAtTheAskedSize) {
    // A first renderer keeps the GL driver loaded to the end (see PinLoadedLibraries), or skips.
    WARDEN_REQUIRE_RENDERER(probe);
    // The probe has done its work by now and is released before the run makes a renderer of its
    // own.
    probe.reset();
    def.frames = 3;
    // Neither folder exists yet, so writing the picture has to create both.
    def.screenshotPath = folder / "nested" / "shot.png";
    const frontend::HeadlessResult result = Run();
    EXPECT_FALSE(result.renderer.empty());
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_TRUE(result.firstFrameMs.has_value());
    EXPECT_GT(*result.firstFrameMs, 0.0);
    EXPECT_EQ(result.screenshot, def.screenshotPath);
    engine::RgbaImage shot;
    ASSERT_TRUE(engine::ReadPng(def.screenshotPath->string(), shot));
    EXPECT_EQ(shot.width, 48);
    EXPECT_EQ(shot.height, 80);
    EXPECT_TRUE(rendertest::Near(shot.At(24, 40), {255, 0, 0, 255})) << "the cube in the middle";
    EXPECT_TRUE(rendertest::Near(shot.At(1, 1), {0, 0, 255, 255})) << "the background";
}

TEST_F(HeadlessRunFixture, DrawingOnlyTheLastFrameShowsTheStateTheRunEndsIn) {
    WARDEN_REQUIRE_RENDERER(probe);
    probe.reset();
    def.frames = 3;
    def.drawEveryFrame = false;
    def.screenshotPath = folder / "last.png";
    int frames = 0;
    def.afterFrame = [&] {
        // The hook runs after each step. The change on the third call comes too late for a picture
        // drawn during that step, so a green background proves the drawing happened after it.
        if (++frames == 3) { // after the last step: only a picture drawn at the very end shows it
            scene.engine.System<engine::RenderSettings>().clearColour = {0, 1, 0, 1};
        }
    };
    const frontend::HeadlessResult result = Run();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(scene.engine.time().frameCount, 3);
    EXPECT_FALSE(result.firstFrameMs) << "no frame of the run itself was drawn";
    EXPECT_EQ(result.screenshot, def.screenshotPath);
    engine::RgbaImage shot;
    ASSERT_TRUE(engine::ReadPng(def.screenshotPath->string(), shot));
    EXPECT_TRUE(rendertest::Near(shot.At(24, 40), {255, 0, 0, 255})) << "the cube in the middle";
    EXPECT_TRUE(rendertest::Near(shot.At(1, 1), {0, 255, 0, 255})) << "the background set at the end";
}

TEST_F(HeadlessRunFixture, OnlyTheTimedScenesFirstFrameIsTimedAsTheGamesOnScreen) {
    WARDEN_REQUIRE_RENDERER(probe);
    probe.reset();
    def.frames = 3;
    def.screenshotPath = folder / "timed.png";
    // No scene has this name, so the general first frame is timed while the scene's own time stays
    // empty.
    def.timedSceneName = "a scene that never comes";
    frontend::HeadlessResult result = Run();
    ASSERT_TRUE(result.firstFrameMs.has_value());
    EXPECT_FALSE(result.firstTimedSceneFrameMs.has_value());

    def.timedSceneName = scene.engine.activeScene().name();
    // The start is kept here so that the run's figures and the total below count from the same
    // moment. The total is taken after the run returns and is therefore an upper limit for both.
    const auto started = std::chrono::steady_clock::now();
    result = frontend::RunHeadless(scene.engine, def, started);
    const double runMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(result.firstTimedSceneFrameMs.has_value());
    EXPECT_GE(*result.firstTimedSceneFrameMs, *result.firstFrameMs);
    EXPECT_LE(*result.firstTimedSceneFrameMs, runMs);
}

TEST_F(HeadlessRunFixture, AScreenshotThatCannotBeWrittenFailsTheRunButNotTheFrames) {
    WARDEN_REQUIRE_RENDERER(probe);
    probe.reset();
    fs::create_directories(folder);
    // A regular file where a folder is needed blocks the path even for a user whose rights would
    // override folder permissions.
    std::ofstream(folder / "file") << "in the way";
    def.frames = 4;
    def.screenshotPath = folder / "file" / "shot.png"; // below a file: cannot be made
    testing::internal::CaptureStderr();
    engine::LogCapture log;
    const frontend::HeadlessResult result = Run();
    // The captured text is fetched before the checks, which gives stderr back for their own
    // messages.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.exitCode, 1);
    // The failure shows in the exit code alone; all four frames still ran.
    EXPECT_EQ(scene.engine.time().frameCount, 4);
    EXPECT_FALSE(result.screenshot);
    EXPECT_NE(said.find("the screenshot " + def.screenshotPath->string() + " was not written"),
              std::string::npos)
        << said;
}

TEST(ResidentMemory, IsReadFromTheSystem) {
    const std::optional<double> rss = frontend::ResidentMemoryMiB();
    ASSERT_TRUE(rss.has_value());
    EXPECT_GT(*rss, 1.0);
    // The bounds, 1 MiB and 64 GiB, are wide on purpose: they catch a wrong unit, not a precise
    // amount.
    EXPECT_LT(*rss, 64.0 * 1024);
}

TEST(ResidentMemory, ThePeakStaysAfterMemoryIsGivenBack) {
    // Filling with ones writes to the pages, which makes them resident; memory that is only
    // reserved would not show up in the figure.
    std::vector<char> touched(64u << 20, 1); // 64 MiB, written, then given back to the system
    const double during = *frontend::ResidentMemoryMiB();
    touched = {};
    // Assigning an empty list can keep the old capacity, so the buffer is asked to shrink as well.
    // The peak is read after that and must still cover the earlier figure.
    touched.shrink_to_fit();
    const std::optional<double> peak = frontend::PeakResidentMemoryMiB();
    ASSERT_TRUE(peak.has_value());
    EXPECT_GE(*peak, during - 1.0); // the kernel's figures lag by a few pages
}

} // namespace
