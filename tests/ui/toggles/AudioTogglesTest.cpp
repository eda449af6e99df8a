/*
 * Exercises toggles tied to audio, with real taps on a simulated scene. The music and sound
 * toggles mirror a group's mute setting inverted, on meaning not muted, and the same checks run
 * over both through a table of cases. Changes travel both ways: a tap goes through the group's
 * settings into the stored preferences, and a mute set elsewhere comes back to the toggle. The
 * clip toggles hold no setting; a tap on them only starts a sound, which the tests count.
 */
#include "../AudioUiTestSupport.h"
#include "app/audio/AudioContainerExtensions.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Toggle.h"
#include "ui/toggles/AudioClipToggle.h"
#include "ui/toggles/MusicToggle.h"
#include "ui/toggles/SfxClipToggle.h"
#include "ui/toggles/SoundToggle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Driftwood::UI::Toggles;
using Marlin::AudioSettingsManager;

// The engine toggle is added before T, whose toggle() the tests use to reach it. The default
// position puts the element where the taps at (50, 50) land.
template <class T> T& AddToggle(uikit_test::UiScene& ui, glm::vec2 at = {0, 0}) {
    engine::GameObject& o = ui.Element("Toggle", at).gameObject();
    o.AddComponent<engine::Toggle>();
    return o.AddComponent<T>();
}

struct GroupCase {
    std::string name;
    std::function<BaseToggle&(uikit_test::UiScene&)> add;
    // A function rather than a pointer, so the group is looked up when a case asks for it, within
    // the scene that case has created.
    std::function<Marlin::IAudioGroup*()> group;
    const char* muteKey;
    // The key of the group not under test; a tap must leave it unwritten.
    const char* otherKey;
};

std::vector<GroupCase> GroupCases() {
    auto music = [] {
        return Marlin::AudioGroupManager::Instance().MusicGroup();
    };
    auto sound = [] {
        return Marlin::AudioGroupManager::Instance().DefaultGroup();
    };
    return {
        {"MusicToggle", [](uikit_test::UiScene& ui) -> BaseToggle& { return AddToggle<MusicToggle>(ui); },
         music, AudioSettingsManager::IsMusicMutedKey, AudioSettingsManager::IsDefaultMutedKey},
        {"SoundToggle", [](uikit_test::UiScene& ui) -> BaseToggle& { return AddToggle<SoundToggle>(ui); },
         sound, AudioSettingsManager::IsDefaultMutedKey, AudioSettingsManager::IsMusicMutedKey},
    };
}

TEST(AudioGroupToggles, FollowTheSavedMuteAndClicksSaveThroughTheSettings) {
    for (const GroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.name);
        uikit_test::AudioUiScene ui;
        // Written before Start, so that the saved mute is already in the group when the toggle is
        // added.
        ui.engine.prefs().SetInt(c.muteKey, 1); // muted in an earlier run
        ui.Start();
        ASSERT_TRUE(c.group()->Settings().Mute());
        engine::Toggle& toggle = *c.add(ui).toggle();
        EXPECT_FALSE(toggle.isOn());

        // The first tap goes from muted to unmuted, storing 0; the second goes back and stores 1.
        // The fallback of -1 tells a missing key from either value.
        ui.Tap({50, 50});
        EXPECT_FALSE(c.group()->Settings().Mute());
        EXPECT_TRUE(toggle.isOn());
        EXPECT_EQ(ui.engine.prefs().GetInt(c.muteKey, -1), 0);

        ui.Tap({50, 50});
        EXPECT_TRUE(c.group()->Settings().Mute());
        EXPECT_FALSE(toggle.isOn());
        EXPECT_EQ(ui.engine.prefs().GetInt(c.muteKey, -1), 1);
        EXPECT_FALSE(ui.engine.prefs().HasKey(c.otherKey)) << "the other group is not touched";
    }
}

TEST(AudioGroupToggles, AMuteFromElsewhereSwitchesTheToggleAtOnce) {
    for (const GroupCase& c : GroupCases()) {
        SCOPED_TRACE(c.name);
        uikit_test::AudioUiScene ui;
        ui.Start();
        BaseToggle& behaviour = c.add(ui);
        engine::Toggle& toggle = *behaviour.toggle();
        EXPECT_TRUE(toggle.isOn());
        // No tap is involved: the toggle has to hear of the change from the group, and the new
        // value is stored all the same.
        Marlin::AudioContainerExtensions::SetMute(c.group(), true);
        EXPECT_FALSE(toggle.isOn());
        EXPECT_EQ(ui.engine.prefs().GetInt(c.muteKey, -1), 1);

        // While disabled the behaviour misses the unmute, so the toggle is stale until enabling
        // reads the group again.
        behaviour.SetEnabled(false);
        Marlin::AudioContainerExtensions::SetMute(c.group(), false);
        EXPECT_FALSE(toggle.isOn()) << "not listening while disabled";
        behaviour.SetEnabled(true);
        EXPECT_TRUE(toggle.isOn()) << "set again when enabled";
        // Puts the toggle out of step without raising its change event, so the group stays unmuted
        // and the first frame has something to correct.
        toggle.SetIsOnWithoutNotify(false);
        ui.Frame();
        EXPECT_TRUE(toggle.isOn()) << "and at the first frame";
    }
}

// Start is deliberately not called here. Adding the toggle creates the group manager on demand
// with the music unmuted, so the toggle starts on despite the stored 1; it must already be
// listening when the settings restore the mute.
TEST(AudioGroupToggles, ComingUpBeforeTheSettingsStillEndsInStep) {
    uikit_test::AudioUiScene ui;
    ui.engine.prefs().SetInt(AudioSettingsManager::IsMusicMutedKey, 1);
    engine::LogCapture log;
    engine::Toggle& toggle = *AddToggle<MusicToggle>(ui).toggle();
    EXPECT_TRUE(log.Contains("AudioGroupManager wasn't created. Creating hot instance."));
    EXPECT_TRUE(toggle.isOn()) << "nothing restored yet";
    Marlin::AudioSettingsManager::Instance(); // restores the saved mute into the group
    EXPECT_FALSE(toggle.isOn());
}

TEST(SfxClipToggle, ClickRequestsItsIdOnlyWhileTheToggleIsEnabledAndInteractable) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        // Number of sounds expected after one tap: 1 if the click counts, otherwise 0.
        std::size_t sounding;
    };
    for (const Case& c : {Case{"interactable", true, true, 1}, Case{"not interactable", false, true, 0},
                          Case{"toggle disabled", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        uikit_test::AudioUiScene ui;
        ui.Start();
        auto& behaviour = AddToggle<SfxClipToggle>(ui);
        behaviour.SetSfxClip("ui.tap");
        // Both switches are set on the engine toggle; the behaviour itself stays enabled, so it
        // has to take the toggle's state into account.
        behaviour.toggle()->SetInteractable(c.interactable);
        behaviour.toggle()->SetEnabled(c.enabled);
        ui.Tap({50, 50});
        EXPECT_EQ(ui.Sounding("tap").size(), c.sounding);
    }
}

TEST(AudioClipToggle, ClickPlaysTheClipWithItsVolumeAndPitch) {
    uikit_test::AudioUiScene ui;
    ui.Start();
    auto& behaviour = AddToggle<AudioClipToggle>(ui);
    behaviour.SetAudioClip(uikit_test::Tone("chime"));
    behaviour.SetVolume(0.25f);
    ui.Tap({50, 50});
    const auto sounding = ui.Sounding("chime");
    ASSERT_EQ(sounding.size(), 1u);
    // 0.25 is the value set above, while the pitch was left alone and shows its default of 1.
    EXPECT_FLOAT_EQ(sounding[0]->Settings().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sounding[0]->Settings().Pitch(), 1.0f);
    EXPECT_EQ(sounding[0]->Group(), ui.groups().DefaultGroup());
    behaviour.toggle()->SetInteractable(false);
    ui.Tap({50, 50});
    // The first chime is still sounding, so a count that stays at 1 means the second tap added
    // nothing.
    EXPECT_EQ(ui.Sounding("chime").size(), 1u);
}

} // namespace
