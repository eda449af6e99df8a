/*
 * Checks that a button click or a toggle change restarts the animations on the trigger's own
 * object and then those on the objects listed with it. Recording animations write their calls to
 * one journal, so the order across objects can be compared as a list of strings. Most tests send a
 * tap through the interface scene, whose next frame delivers it to the control; the last one calls
 * the trigger directly. Bad list entries must be skipped with a warning and must not stop the
 * entries after them.
 */
#include "../UiToolkitTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/animations/ButtonAnimationTrigger.h"
#include "ui/animations/ToggleAnimationTrigger.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::ButtonAnimationTrigger;
using Driftwood::UI::ToggleAnimationTrigger;
using uikit_test::RecordingAnimation;
using Journal = std::vector<std::string>;

struct Triggers : ::testing::Test {
    uikit_test::UiScene ui;
    Journal journal;
    // The elements are 100 wide and start 200 apart, so a tap at (50, 50) can only land on
    // Control.
    engine::RectTransform& control = ui.Element("Control", {0, 0});
    engine::RectTransform& other = ui.Element("Other", {200, 0});
    engine::RectTransform& gone = ui.Element("Gone", {400, 0});

    void SetUp() override {
        // Two recorders on one object show that a trigger reaches all the animations there, in the
        // order they were added.
        control.gameObject().AddComponent<RecordingAnimation>(&journal, "own1");
        control.gameObject().AddComponent<RecordingAnimation>(&journal, "own2");
        other.gameObject().AddComponent<RecordingAnimation>(&journal, "other");
        gone.gameObject().AddComponent<RecordingAnimation>(&journal, "gone");
    }
    // The list of the edge case: itself, an empty entry, a destroyed object, a valid one.
    std::vector<engine::Ref<engine::GameObject>> MixedList() {
        std::vector<engine::Ref<engine::GameObject>> list{&control.gameObject(), nullptr, &gone.gameObject(),
                                                          &other.gameObject()};
        // Destroyed only after the list refers to it, so the list holds a reference that has died,
        // beside the entry that was null from the start. Together they give the two null warnings.
        ui.engine.DestroyImmediate(gone.gameObject());
        return list;
    }
};

// Stop comes before Play for each animation, because Play alone does not end an earlier tween.
// "gone" must not appear at all.
const Journal kReplayed = {"own1.Stop", "own1.Play", "own2.Stop", "own2.Play", "other.Stop", "other.Play"};
constexpr const char* kSelfWarning = "BaseAnimationTrigger on gameObject 'Control' -> _otherObjectsToTrigger "
                                     "list contains reference to self. Skipping.";
constexpr const char* kNullWarning = "BaseAnimationTrigger on gameObject 'Control' -> _otherObjectsToTrigger "
                                     "list contains null reference. Skipping.";

TEST_F(Triggers, ButtonClickReplaysOwnThenListedAnimationsSkippingBadEntries) {
    control.gameObject().AddComponent<engine::Button>();
    auto& trigger = control.gameObject().AddComponent<ButtonAnimationTrigger>();
    trigger.SetOtherObjectsToTrigger(MixedList());
    engine::LogCapture log;
    ui.Tap({50, 50});
    EXPECT_EQ(journal, kReplayed);
    EXPECT_EQ(log.Count(kSelfWarning), 1);
    EXPECT_EQ(log.Count(kNullWarning), 2) << "the empty entry and the destroyed object";
}

TEST_F(Triggers, ButtonTriggerListensOnlyWhileEnabled) {
    control.gameObject().AddComponent<engine::Button>();
    auto& trigger = control.gameObject().AddComponent<ButtonAnimationTrigger>();
    trigger.SetEnabled(false);
    ui.Tap({50, 50});
    EXPECT_TRUE(journal.empty());
    // Going on, off and on again would leave a second listener behind if disabling did not remove
    // the first; the tap would then write eight entries instead of four.
    trigger.SetEnabled(true);
    trigger.SetEnabled(false);
    trigger.SetEnabled(true);
    ui.Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"own1.Stop", "own1.Play", "own2.Stop", "own2.Play"}))
        << "one listener, not two";
}

TEST_F(Triggers, ToggleTriggerReplaysOnlyForAnEnabledInteractableToggle) {
    struct Case {
        const char* name;
        bool interactable;
        bool toggleEnabled;
        bool replays;
    };
    for (const Case& c :
         {Case{"interactable", true, true, true}, Case{"not interactable", false, true, false},
          Case{"toggle disabled", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh scene and journal for each case, so the fixture's elements at the same spot
        // cannot catch the tap and no earlier entries remain.
        uikit_test::UiScene scene;
        Journal seen;
        engine::GameObject& o = scene.Element("Toggle").gameObject();
        auto& toggle = o.AddComponent<engine::Toggle>();
        o.AddComponent<RecordingAnimation>(&seen, "own");
        o.AddComponent<ToggleAnimationTrigger>();
        toggle.SetInteractable(c.interactable);
        toggle.SetEnabled(c.toggleEnabled);
        scene.Tap({50, 50});
        EXPECT_EQ(seen, (c.replays ? Journal{"own.Stop", "own.Play"} : Journal{}));
    }
}

TEST_F(Triggers, OnTriggerCalledDirectlyReplaysTheSameGroup) {
    // Control has no Toggle here, so the replay comes from the call alone and needs no pointer
    // event.
    auto& trigger = control.gameObject().AddComponent<ToggleAnimationTrigger>();
    trigger.SetOtherObjectsToTrigger(MixedList());
    engine::LogCapture log;
    trigger.OnTrigger();
    EXPECT_EQ(journal, kReplayed);
    EXPECT_EQ(log.Count(kSelfWarning), 1);
}

} // namespace
