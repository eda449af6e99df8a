/*
 * Taps audio buttons in a test scene and counts the streams that sound under a given clip name.
 * The fixture starts the scene before each test, and its helper builds a clickable object carrying
 * the behaviour under test. A test then taps inside the element and asks the scene what is
 * sounding, which covers the whole path from click to stream.
 */
#include "../AudioUiTestSupport.h"
#include "engine/ui/Button.h"
#include "ui/buttons/AudioClipButton.h"
#include "ui/buttons/SfxClipButton.h"
#include "ui/buttons/SimpleSettingsButton.h"

#include <gtest/gtest.h>

namespace {

using namespace Driftwood::UI::Buttons;

struct AudioButtons : ::testing::Test {
    uikit_test::AudioUiScene ui;
    void SetUp() override { ui.Start(); }
    // The engine button goes on before the behaviour, so it is already on the object when T is
    // created.
    template <class T> T& AddButton(glm::vec2 at = {0, 0}) {
        engine::GameObject& o = ui.Element("Button", at).gameObject();
        o.AddComponent<engine::Button>();
        return o.AddComponent<T>();
    }
};

TEST_F(AudioButtons, SfxClipButtonRequestsItsIdWithAutoStopOfSingletons) {
    auto& button = AddButton<SfxClipButton>();
    EXPECT_EQ(button.SfxClip(), "");
    button.SetSfxClip("ui.tap");
    ui.Tap({50, 50});
    EXPECT_EQ(ui.Sounding("tap").size(), 1u);
    ui.Tap({50, 50});
    EXPECT_EQ(ui.Sounding("tap").size(), 1u) << "the singleton's earlier copy was cut";
}

TEST_F(AudioButtons, AudioClipButtonPlaysItsClipOnANewStreamWithOnlyVolumeAndPitch) {
    auto& button = AddButton<AudioClipButton>();
    EXPECT_FLOAT_EQ(button.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(button.Pitch(), 1.0f);
    button.SetAudioClip(uikit_test::Tone("beep"));
    // Both values differ from the default of 1, so a click that failed to pass them on would show
    // below.
    button.SetVolume(0.5f);
    button.SetPitch(1.5f);
    ui.Tap({50, 50});
    // The first beep is still sounding at this second click, and nothing cuts it, unlike the
    // singleton above.
    ui.Tap({50, 50});
    const auto sounding = ui.Sounding("beep");
    ASSERT_EQ(sounding.size(), 2u) << "one new stream per click";
    for (Marlin::IAudioStream* stream : sounding) {
        EXPECT_FLOAT_EQ(stream->Settings().Volume(), 0.5f);
        EXPECT_FLOAT_EQ(stream->Settings().Pitch(), 1.5f);
        EXPECT_FALSE(stream->Settings().Mute());
        EXPECT_FALSE(stream->Settings().Pause());
        EXPECT_EQ(stream->Group(), ui.groups().DefaultGroup());
        EXPECT_FALSE(stream->ID().has_value());
        EXPECT_FALSE(stream->Loop());
        EXPECT_EQ(stream->OverrideGroupFlags(), Marlin::OverrideAudioSettingsFlag::None);
    }
}

TEST_F(AudioButtons, SettingsGearRequestsItsOpenAndCloseSounds) {
    engine::GameObject& gear = ui.Element("Gear").gameObject();
    gear.AddComponent<engine::Button>();
    // No panel or gear animations are set, so the click has to work with the sounds alone.
    gear.AddComponent<SimpleSettingsButton>();
    EXPECT_TRUE(ui.Sounding("open").empty()) << "closing at creation is silent";
    EXPECT_TRUE(ui.Sounding("close").empty());
    ui.Tap({50, 50});
    EXPECT_EQ(ui.Sounding("open").size(), 1u);
    EXPECT_TRUE(ui.Sounding("close").empty());
    ui.Tap({50, 50});
    EXPECT_EQ(ui.Sounding("close").size(), 1u);
}

} // namespace
