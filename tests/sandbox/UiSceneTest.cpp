// The interface scene answers the pointer: its decorations let presses through to the controls.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputSystem.h"
#include "sandbox/SandboxCatalog.h"
#include "sandbox/components/ClickCounter.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Member order matters: the log capture is made before the engine, so messages from the engine's
// start and the scene's loading fall inside it, and the input reference can only be taken once the
// engine exists. SetUp then runs one frame, so every test starts from a scene that has already
// been stepped.
struct UiScene : ::testing::Test {
    void SetUp() override {
        sandbox::RegisterSandboxScenes(engine);
        ASSERT_TRUE(engine.LoadScene("sandbox/ui"));
        engine.Step(kDt);
    }
    engine::GameObject& Named(const char* name) {
        engine::GameObject* found = engine.activeScene().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void TapOn(engine::GameObject& object) {
        // The rectangle is read at the moment of the tap, so the point follows the layout in
        // force. Press and release are queued together and a single step handles both.
        const glm::vec2 at = object.GetComponent<engine::RectTransform>()->ScreenRect().center();
        input.PushPointerDown(1, at);
        input.PushPointerUp(1, at);
        engine.Step(kDt);
    }

    engine::LogCapture quiet;
    engine::Engine engine;
    engine::UiInputSystem& input = engine.System<engine::UiInputSystem>();
};

TEST_F(UiScene, TappingAButtonCountsOnItsCaption) {
    engine::GameObject& hire = Named("Hire Button");
    auto* caption = hire.GetChild(0).GetComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Hire");
    // Each tap has its own step, so the clicks arrive in separate frames. The count is read from
    // the caption on the button's first child: "Hire" becomes "Hire (2)" after two.
    TapOn(hire);
    TapOn(hire);
    EXPECT_EQ(caption->text(), "Hire (2)");
    EXPECT_EQ(Named("Build Button").GetComponent<sandbox::ClickCounter>()->clicks(), 0)
        << "only the one tapped";
}

TEST_F(UiScene, TappingTheToggleHidesAndShowsItsMark) {
    engine::GameObject& row = Named("Sound Toggle");
    auto* toggle = row.GetComponent<engine::Toggle>();
    engine::GameObject* mark = row.FindChild("Box/Mark");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    // The tap is aimed at the row's centre, not at the mark. The toggle starts on, so the first
    // tap must switch it off and hide the mark, and the second must bring the mark back.
    TapOn(row);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    TapOn(row);
    EXPECT_TRUE(mark->activeSelf());
}

TEST(UiSceneShapes, ThePanelFitsAndTheJoystickKeepsOffTheButtonsOnBothScreenShapes) {
    auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        // The comparisons are strict, so rectangles that only share an edge do not overlap: with
        // a.x = 0, a.width = 100 and b.x = 100, the test 100 < 100 is false.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const glm::vec2 screen : {glm::vec2(270, 480), glm::vec2(480, 270), glm::vec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine::LogCapture quiet;
        engine::Engine engine;
        sandbox::RegisterSandboxScenes(engine);
        ASSERT_TRUE(engine.LoadScene("sandbox/ui"));
        // The size is set after the scene has loaded, so the frames that follow give the layout
        // time to take it up before any rectangle is read.
        engine.System<engine::UiInputSystem>().SetScreenSize(screen);
        engine.StepFrames(3, kDt);
        auto rectOf = [&](const char* name) {
            engine::GameObject* found = engine.activeScene().Find(name);
            EXPECT_NE(found, nullptr) << name;
            return found->GetComponent<engine::RectTransform>()->ScreenRect();
        };
        const engine::UiRect panel = rectOf("Panel");
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f) << "the panel is not cut at the bottom";
        EXPECT_LE(panel.x + panel.width, screen.x);
        EXPECT_LE(panel.y + panel.height, screen.y);
        const engine::UiRect ring = rectOf("Joystick Ring");
        for (const char* button : {"Hire Button", "Build Button", "Upgrade Button", "Sound Toggle"}) {
            EXPECT_FALSE(overlap(ring, rectOf(button))) << "the joystick is drawn over " << button;
        }
    }
}

} // namespace
