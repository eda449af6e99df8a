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

// The interface scene is loaded, stepped once and then tapped through the pointer input, and the
// outcome is read from captions, counters and toggle state. Taps go to a screen position and not
// to an object, so a decoration that caught the press would make these tests fail.
constexpr float kDt = 1.0f / 60.0f;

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
    // Press and release land on the same point, the centre of the object's rectangle, before a
    // single step. That step belongs to the tap, so two calls give two separate clicks.
    void TapOn(engine::GameObject& object) {
        const glm::vec2 at = object.GetComponent<engine::RectTransform>()->ScreenRect().center();
        input.PushPointerDown(1, at);
        input.PushPointerUp(1, at);
        engine.Step(kDt);
    }

    engine::LogCapture quiet;
    engine::Engine engine;
    // Bound to a system owned by `engine`, so it must be declared after it.
    engine::UiInputSystem& input = engine.System<engine::UiInputSystem>();
};

TEST_F(UiScene, TappingAButtonCountsOnItsCaption) {
    engine::GameObject& hire = Named("Hire Button");
    auto* caption = hire.GetChild(0).GetComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Hire");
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
    TapOn(row);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    // A second tap must undo the first.
    TapOn(row);
    EXPECT_TRUE(mark->activeSelf());
}

} // namespace
