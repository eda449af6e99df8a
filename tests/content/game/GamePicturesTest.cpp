// The game scene at start drawn offscreen on a portrait phone screen and on a landscape window, and
// the upper floor seen from the top of the stairs, compared with their reference pictures in
// tests/content/game/reference
// (WARDEN_UPDATE_REFERENCES=1 rewrites them after a deliberate change of look). Skipped where the
// machine has no GL at all.

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/RenderTestScene.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/RgbaImage.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"
#include "game/player/Player.h"
#include "tests/content/game/PlayedGame.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Luminance 0..1 of a pixel.
double Luminance(glm::u8vec4 c) {
    return (0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z) / 255.0;
}

TEST(GamePicturesTest, TheGameAtStartFillsPortraitAndLandscapeScreensWithThePrison) {
    std::string whyNot;
    static const std::unique_ptr<engine::Renderer> renderer = rendertest::MakeRenderer(whyNot);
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
        auto level = content::ReadGameLevel(std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" /
                                            content::kShippedLevelFile);
        ASSERT_TRUE(level.ok());
        content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
        ASSERT_TRUE(engine.LoadScene(content::kGameScene));
        engine.System<engine::UiInputSystem>().SetScreenSize({screen.width, screen.height});
        engine::Camera::Main(engine)->SetViewportSize(screen.width, screen.height);
        engine.StepFrames(90, kDt);
        renderer->RenderFrame(engine, screen.width, screen.height);
        const engine::RgbaImage picture = renderer->ReadPixels();

        // The prison fills the screen: almost no sky, and floors, walls and zones in many colours.
        int sky = 0;
        std::set<unsigned> colours;
        double darkest = 1.0;
        double brightest = 0.0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const glm::u8vec4 c = picture.At(x, y);
                sky += rendertest::Near(c, glm::u8vec4(158, 212, 242, 255), 6) ? 1 : 0;
                colours.insert(static_cast<unsigned>((c.x >> 3) << 10 | (c.y >> 3) << 5 | (c.z >> 3)));
                darkest = std::min(darkest, Luminance(c));
                brightest = std::max(brightest, Luminance(c));
            }
        }
        EXPECT_LT(sky, picture.width * picture.height / 50) << screen.name;
        EXPECT_GE(colours.size(), 150u) << screen.name;
        EXPECT_GT(brightest - darkest, 0.6) << screen.name << ": contrast";
        EXPECT_TRUE(rendertest::MatchesReference(
            picture,
            std::string(WARDEN_SOURCE_DIR "/tests/content/game/reference/game-") + screen.name + ".png", 24,
            0.01))
            << screen.name;
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << screen.name << ": " << line.text;
        }
    }
}

// The stairs bought, the guard walked up them with the stick: the upper floor drawn, the ground
// floor's interior hidden under it.
TEST(GamePicturesTest, TheUpperFloorFromTheTopOfTheStairs) {
    std::string whyNot;
    static const std::unique_ptr<engine::Renderer> renderer = rendertest::MakeRenderer(whyNot);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no offscreen GL context: " << whyNot;
    }
    constexpr int kWidth = 270;
    constexpr int kHeight = 480;
    engine::LogCapture log;
    engine::Engine engine;
    // A player past the tutorial who has bought the first cell and the stairs.
    engine.prefs().SetInt("IsTutorialComplete", 1);
    engine.prefs().SetInt("BuyingZone_3_currentCost", 0);
    engine.prefs().SetInt("BuyingZone_11_currentCost", 0);
    auto level = content::ReadGameLevel(std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" /
                                        content::kShippedLevelFile);
    ASSERT_TRUE(level.ok());
    content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
    ASSERT_TRUE(engine.LoadScene(content::kGameScene));
    engine.System<engine::UiInputSystem>().SetScreenSize({kWidth, kHeight});
    engine::Camera::Main(engine)->SetViewportSize(kWidth, kHeight);
    engine.StepFrames(2, kDt);
    auto* player = engine.activeScene().FindObjectOfType<prison::Player>();
    auto* stick = engine.activeScene().FindObjectOfType<engine::Joystick>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(stick, nullptr);
    played_game::WalkWithStick(engine, *player, *stick, {{0.0f, -4.6f}, {0.0f, 5.2f}});
    ASSERT_EQ(player->CurrentFloorIndex(), 1);
    engine.StepFrames(60, kDt);
    renderer->RenderFrame(engine, kWidth, kHeight);
    EXPECT_TRUE(rendertest::MatchesReference(
        renderer->ReadPixels(), WARDEN_SOURCE_DIR "/tests/content/game/reference/game-upper-floor.png", 24,
        0.01));
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

} // namespace
