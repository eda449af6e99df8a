/*
 * Covers the haptics switch, the toggle that plays a pulse, and the toggle that swaps a sprite,
 * using taps and direct changes. The haptics switch lives in VibroManager and is stored in the
 * preferences; the toggle for it writes there on a click and listens there for changes made
 * elsewhere. Toggles that mirror a state read it again when enabled and at their first frame,
 * since changes made while they are not listening are otherwise lost. The image toggle works the
 * other way round, with the engine toggle as the source and the picture following it.
 */
#include "../HapticsTestSupport.h"
#include "../UiToolkitTestSupport.h"
#include "app/core/MarlinSettings.h"
#include "app/haptics/HapticsVibroClient.h"
#include "app/haptics/VibroManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Toggle.h"
#include "ui/toggles/ImageToggle.h"
#include "ui/toggles/VibrationToggle.h"
#include "ui/toggles/VibroToggle.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Driftwood::UI::Toggles;
using Marlin::VibroManager;

template <class T> T& AddToggle(uikit_test::UiScene& ui, const std::string& name = "Toggle") {
    return uikit_test::AddControl<engine::Toggle, T>(ui, name);
}

class HapticToggles : public uikit_test::HapticsTest {
protected:
    // Reads the stored switch, 0 or 1, with -1 standing for a value that was never written.
    int StoredSwitch() { return ui.engine.prefs().GetInt(VibroManager::EnabledKey, -1); }
};

TEST_F(HapticToggles, VibrationToggleFollowsTheSwitchAndClicksPersistThroughIt) {
    // Stored before the toggle is added, because what the toggle shows on being enabled depends on
    // it.
    ui.engine.prefs().SetInt(VibroManager::EnabledKey, 0); // a player who turned haptics off last time
    auto& behaviour = AddToggle<VibrationToggle>(ui);
    engine::Toggle& toggle = *behaviour.toggle();
    EXPECT_FALSE(VibroManager::Instance().Enabled());
    EXPECT_FALSE(toggle.isOn()) << "in step from the moment it is enabled";

    ui.Tap({50, 50});
    EXPECT_TRUE(VibroManager::Instance().Enabled());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(StoredSwitch(), 1);

    ui.Tap({50, 50});
    EXPECT_FALSE(VibroManager::Instance().Enabled());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(StoredSwitch(), 0);

    VibroManager::Instance().SetEnabled(true); // from elsewhere
    EXPECT_TRUE(toggle.isOn()) << "a change made elsewhere shows at once";
}

TEST_F(HapticToggles, VibrationToggleListensOnlyWhileEnabledAndCatchesUpWhenEnabledAgain) {
    auto& behaviour = AddToggle<VibrationToggle>(ui);
    engine::Toggle& toggle = *behaviour.toggle();
    ui.Frame();
    ASSERT_TRUE(toggle.isOn());
    // Deactivating the whole object must stop the listening just as disabling the component would.
    behaviour.gameObject().SetActive(false);
    VibroManager::Instance().SetEnabled(false);
    EXPECT_TRUE(toggle.isOn()) << "not listening while inactive";
    behaviour.gameObject().SetActive(true);
    EXPECT_FALSE(toggle.isOn()) << "set again when enabled";
    // A second change after reactivation shows that the subscription is back, not just that the
    // value was read once.
    VibroManager::Instance().SetEnabled(true);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(HapticToggles, VibrationToggleIsSetAgainAtItsFirstFrame) {
    auto& behaviour = AddToggle<VibrationToggle>(ui);
    engine::Toggle& toggle = *behaviour.toggle();
    // The silent setter raises no event, so the manager's switch stays on and only the refresh at
    // the first frame can repair the toggle.
    toggle.SetIsOnWithoutNotify(false); // someone restored a stale value after creation
    ui.Frame();
    EXPECT_TRUE(toggle.isOn());
}

// Each case places a pulse toggle and a haptics switch side by side and taps both. A click that
// counts plays one pulse and flips the switch off; a click that doesn't leaves the list empty and
// the switch on.
TEST_F(HapticToggles, ClickDrivenTogglesActOnlyWhileTheToggleIsEnabledAndInteractable) {
    struct Case {
        const char* name;
        bool interactable;
        bool toggleEnabled;
        bool acts;
    };
    for (const Case& c :
         {Case{"interactable", true, true, true}, Case{"not interactable", false, true, false},
          Case{"toggle disabled", true, false, false}}) {
        SCOPED_TRACE(c.name);
        backend->played.clear();
        // A case that acts leaves haptics off, so the switch is turned on again before the next
        // one.
        VibroManager::Instance().SetEnabled(true);
        auto& pulse = AddToggle<VibroToggle>(ui, std::string("Pulse ") + c.name);
        pulse.SetVibroType(Marlin::VibroType::Selection);
        pulse.toggle()->SetInteractable(c.interactable);
        pulse.toggle()->SetEnabled(c.toggleEnabled);
        auto& vibration = AddToggle<VibrationToggle>(ui, std::string("Switch ") + c.name);
        // Moved 200 to the right so that the tap at (250, 50) reaches this toggle and the one at
        // (50, 50) reaches the pulse.
        vibration.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, 0});
        vibration.toggle()->SetInteractable(c.interactable);
        vibration.toggle()->SetEnabled(c.toggleEnabled);
        // The pulse is tapped first; the other way round, haptics would already be off when its
        // click arrived.
        ui.Tap({50, 50});
        ui.Tap({250, 50});
        EXPECT_EQ(backend->played.size(), c.acts ? 1u : 0u);
        // The switch started on, so an effective tap leaves it off, hence the negation.
        EXPECT_EQ(VibroManager::Instance().Enabled(), !c.acts);
        // Removed at once so that the next case's toggles, placed at the same spots, are the only
        // ones there to take the taps.
        ui.engine.DestroyImmediate(pulse.gameObject());
        ui.engine.DestroyImmediate(vibration.gameObject());
    }
    VibroManager::Instance().SetEnabled(true);
    // No type is set this time, so the default is what plays. The list needs no clearing, because
    // the last case above played nothing.
    auto& pulse = AddToggle<VibroToggle>(ui);
    EXPECT_EQ(pulse.VibroType(), Marlin::VibroType::ImpactMedium);
    ui.Tap({50, 50});
    EXPECT_EQ(backend->played, (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact}));
}

TEST(ImageToggle, PictureFollowsTheToggle) {
    uikit_test::UiScene ui;
    // The engine toggle and the sprite names are supplied in the callback, so they are in place
    // when the behaviour is enabled and picks its first picture.
    auto& behaviour = ui.AddConfigured<ImageToggle>(ui.Element("Toggle").gameObject(), [](ImageToggle& t) {
        t.gameObject().AddComponent<engine::Toggle>();
        t.SetSprites("on", "off");
    });
    engine::Image& image = *behaviour.gameObject().GetComponent<engine::Image>();
    engine::Toggle& toggle = *behaviour.gameObject().GetComponent<engine::Toggle>();
    EXPECT_EQ(behaviour.TargetImage(), &image) << "the image on its object by default";
    EXPECT_EQ(image.spriteName(), "off") << "set when enabled";
    ui.Tap({50, 50});
    EXPECT_EQ(image.spriteName(), "on");
    toggle.SetIsOn(false);
    EXPECT_EQ(image.spriteName(), "off");

    behaviour.SetEnabled(false);
    // The event is raised while nobody listens, so the picture stays at "off" until enabling reads
    // the toggle again.
    toggle.SetIsOn(true);
    EXPECT_EQ(image.spriteName(), "off") << "not listening while disabled";
    behaviour.SetEnabled(true);
    EXPECT_EQ(image.spriteName(), "on");

    // A silent change after the first frame goes unnoticed: no event comes, and later frames do
    // not compare the picture with the toggle.
    toggle.SetIsOnWithoutNotify(false);
    ui.Frame();
    EXPECT_EQ(image.spriteName(), "on") << "only the first frame refreshes";
}

TEST(ImageToggle, AnotherTargetImageAndTheFirstFrameRefresh) {
    uikit_test::UiScene ui;
    engine::Image& icon = *ui.Element("Icon", {300, 0}).gameObject().GetComponent<engine::Image>();
    engine::GameObject& o = ui.Element("Toggle").gameObject();
    auto& behaviour = ui.AddConfigured<ImageToggle>(o, [&](ImageToggle& t) {
        o.AddComponent<engine::Toggle>();
        // An explicit target replaces the default of using the image on the toggle's own object.
        t.SetTargetImage(&icon);
        t.SetSprites("sound_on", "sound_off");
    });
    engine::Toggle& toggle = *o.GetComponent<engine::Toggle>();
    // Changed silently before any frame has run, so the sprite can only come from the refresh at
    // the first frame.
    toggle.SetIsOnWithoutNotify(true);
    ui.Frame();
    EXPECT_EQ(icon.spriteName(), "sound_on");
    EXPECT_EQ(o.GetComponent<engine::Image>()->spriteName(), "") << "its own image is left alone";
    EXPECT_EQ(behaviour.TargetImage(), &icon);
}

} // namespace
