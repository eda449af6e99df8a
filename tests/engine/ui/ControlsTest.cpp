/*
 * Drives a button and a toggle through simulated pointer taps and checks how often their events
 * are raised and with what values. A tap goes through the input system, which finds the topmost
 * element under the point and passes the click up to a handler, so these tests cover hit testing
 * and the controls together. The fixture's subscribers count button clicks and collect toggle
 * values, and the tests compare those records after each action. The last test queues several
 * pointer events into one frame to check that a scene change made inside a click callback already
 * applies to the events behind it.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace {

// A button (0..300, 0..100) with a label child that also catches the pointer, and a toggle beside it.
struct Controls : ::testing::Test {
    uitest::UiScene ui;
    engine::RectTransform& buttonRect = uitest::ImageBox(ui.root(), "Button", {0, 0}, {300, 100});
    engine::Button& button = buttonRect.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& label = uitest::Box(buttonRect.gameObject(), "Label", {0, 0}, {300, 100});
    engine::Toggle& toggle = uitest::ImageBox(ui.root(), "Toggle", {400, 0}, {100, 100})
                                 .gameObject()
                                 .AddComponent<engine::Toggle>();
    int clicks = 0;
    std::vector<bool> values;
    void SetUp() override {
        // The label fills the whole button, so a tap meant for the button hits the text first and
        // has to find its way up to the parent.
        label.gameObject().AddComponent<engine::Text>().SetText("Buy");
        button.onClick.Subscribe([this] { ++clicks; });
        toggle.onValueChanged.Subscribe([this](bool on) { values.push_back(on); });
    }
};

TEST_F(Controls, ButtonRaisesOncePerClick) {
    ui.Tap(1, {150, 50}); // lands on the label; the button is its nearest click handler
    EXPECT_EQ(clicks, 1);
    // A frame without new input must not raise the finished click again.
    ui.Frame();
    EXPECT_EQ(clicks, 1);
    ui.Tap(1, {150, 50});
    EXPECT_EQ(clicks, 2);
    // The button ends at x = 300 and the toggle starts at x = 400, so 350 hits neither.
    ui.Tap(1, {350, 50}); // between the controls
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, NonInteractableButtonSwallowsClicksSilently) {
    struct Case {
        const char* name;
        std::function<void(Controls&)> disable;
    };
    const Case cases[] = {
        {"own flag",
         [](Controls& c) {
             c.button.SetInteractable(false);
         }},
        {"canvas group above",
         [](Controls& c) {
             // The group sits on the canvas root, so it reaches the button by inheritance and the
             // button's own flag stays true.
             c.ui.root().AddComponent<engine::CanvasGroup>().SetInteractable(false);
         }},
        {"component disabled",
         [](Controls& c) {
             c.button.SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.disable(*this);
        ui.Tap(1, {150, 50});
        EXPECT_EQ(clicks, 0) << c.name;
        // Undo for the next case.
        button.SetInteractable(true);
        button.SetEnabled(true);
        // The group added by the second case stays on the root for the rest of the loop. Disabling
        // it takes it out of the inherited state, so it cannot block the control tap below or the
        // third case.
        if (auto* group = ui.root().GetComponent<engine::CanvasGroup>()) {
            group->SetEnabled(false);
        }
        // This second tap proves the undo worked. Without it, a control left disabled would let
        // the next case pass for the wrong reason.
        ui.Tap(1, {150, 50});
        EXPECT_EQ(clicks, 1) << c.name << " undone";
    }
}

TEST_F(Controls, ToggleFlipsOnClickAndReportsTheNewValue) {
    ui.Tap(1, {450, 50});
    EXPECT_TRUE(toggle.isOn());
    ui.Tap(1, {450, 50});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    // The silent setter changes the state but leaves the two recorded values alone. The next call
    // then asks for the state the toggle already has, so the count stays at 2.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true); // no change: no event
    EXPECT_EQ(values.size(), 2u);
    toggle.SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{true, false, false}));

    // The toggle is off at this point, so a tap that got through would turn it on and add a fourth
    // value.
    toggle.SetInteractable(false);
    ui.Tap(1, {450, 50});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(values.size(), 3u);
}

// A click subscriber changes the scene; a second tap in the same frame must see the change.
TEST(ControlsSameFrame, LaterEventsSeeWhatAClickSubscriberChanged) {
    struct Case {
        const char* name;
        void (*change)(engine::GameObject& button, engine::GameObject& faraway);
    };
    const Case cases[] = {
        {"hidden",
         [](engine::GameObject& b, engine::GameObject&) {
             b.SetActive(false);
         }},
        // Plain re-parenting bypasses the interface types; handlers still refresh the snapshot.
        {"moved away",
         [](engine::GameObject& b, engine::GameObject& far) {
             b.SetParent(&far, false);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene, because the change made by the callback is never undone.
        uitest::UiScene ui;
        auto& far = uitest::Box(ui.root(), "Far", {5000, 5000}, {10, 10});
        auto& rect = uitest::ImageBox(ui.root(), "Button", {0, 0}, {300, 100});
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        int clicks = 0;
        // The callback runs while the input system is still working through the frame's events. It
        // captures locals by reference, which holds because the only frame is run inside this loop
        // body.
        button.onClick.Subscribe([&] {
            ++clicks;
            c.change(rect.gameObject(), far.gameObject());
        });
        // The three events are handled in order within one frame: the release of pointer 1 raises
        // the click, the callback moves or hides the button, and only then is the press of pointer
        // 2 tested against the scene.
        ui.input.PushPointerDown(1, {150, 50});
        ui.input.PushPointerUp(1, {150, 50});
        ui.input.PushPointerDown(2, {150, 50});
        ui.Frame();
        EXPECT_EQ(clicks, 1) << c.name;
        // A press that hits nothing is still tracked as a pointer, just without a pressed object.
        // The assertion stops the test before the next line would dereference null.
        ASSERT_NE(ui.input.FindPointer(2), nullptr);
        EXPECT_FALSE(ui.input.FindPointer(2)->pressedObject) << c.name << ": the second press hit nothing";
    }
}

} // namespace
