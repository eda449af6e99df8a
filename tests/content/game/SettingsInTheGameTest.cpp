// The settings gear and its panel in the shipped game, started as the front ends start it (the
// start-up scene brings up the services, then loads the game) on a SQLite store in a fresh
// folder. Clicks go through the interface's pointer input at the elements' places on screen.

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/haptics/VibroManager.h"
#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputSystem.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/ToggleLook.h"
#include "ui/buttons/SimpleSettingsButton.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace names = prison::settings_panel;
using Driftwood::UI::Buttons::SimpleSettingsButton;

// One folder outlives several engines: calling Start again in a test is a restart, and just what
// the store in that folder kept carries over. The gear pointer belongs to the current engine's
// scene, so Start looks it up anew; an object pointer taken before a restart must not be used
// after it.
class SettingsInTheGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SettingsInTheGame() {
        // Process id and test name together keep tests apart, whether they run in parallel
        // processes or one after another. Clearing the folder first removes leftovers of a run
        // that had the same id, so the first Start finds no saved settings.
        dir = std::filesystem::temp_directory_path() /
              ("warden-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // The assertions sit in Start because ASSERT macros return from their function, which a
        // constructor cannot do. A fatal failure there still keeps the test body from running.
        Start();
    }
    ~SettingsInTheGame() override {
        // The engine goes before the folder, since its preferences live in a store there.
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    // A new engine on the same folder, from the start-up scene to the game, on a portrait
    // phone-sized screen.
    void Start() {
        // Without this reset the assignment below would build the new engine while the old one was
        // still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetPrefs(engine::SqlitePrefsStore::Open(dir));
        engine->System<engine::UiInputSystem>().SetScreenSize({540, 960});
        auto level = content::ReadGameLevel(std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" /
                                            content::kShippedLevelFile);
        ASSERT_TRUE(level.ok());
        content::RegisterScenes(*engine, std::make_shared<const prison::Level>(std::move(level.value())));
        engine->LoadScene(content::kStartupScene);
        // At most 600 frames, 10 seconds of game time, are given to the start-up scene. The
        // assertion after the loop tells arrival from running out of frames.
        for (int frame = 0; frame < 600 && engine->activeScene().name() != content::kGameScene; ++frame) {
            engine->StepFrames(1, kFrame);
        }
        ASSERT_EQ(engine->activeScene().name(), content::kGameScene);
        engine->StepFrames(2, kFrame);
        gear = Object(names::kGear)->GetComponent<SimpleSettingsButton>();
        ASSERT_NE(gear, nullptr);
    }

    engine::GameObject* Object(const std::string& name) const { return engine->activeScene().Find(name); }

    // Press and release share pointer id 7 and one spot, and the single frame run afterwards
    // handles both, so a result can be read as soon as this returns. The switch itself is not
    // called, which lets the tests see clicks being ignored. A missing element fails the test but
    // ends just this helper, not its caller.
    void Click(const std::string& name) {
        engine::GameObject* object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 at = object->GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::UiInputSystem& input = engine->System<engine::UiInputSystem>();
        input.PushPointerDown(7, at);
        input.PushPointerUp(7, at);
        engine->StepFrames(1, kFrame);
    }
    // Lets the panel's cascade finish (it runs in real time).
    void Settle() { engine->StepSeconds(0.8, kFrame); }

    bool IsOn(const std::string& name) const { return Object(name)->GetComponent<engine::Toggle>()->isOn(); }
    // What the switch's state label reads.
    std::string StateText(const std::string& name) const {
        const engine::GameObject* label = Object(name)->FindChild("Plate/State");
        // A missing label yields a text that matches neither state, so the comparison fails with a
        // readable message instead of a crash.
        return label != nullptr ? label->GetComponent<engine::Text>()->text() : "<no label>";
    }
    // Runs from 0 for a closed panel to 1 for an open one; call Settle first to read an end value.
    float PanelScale() const { return Object(names::kPanel)->transform().localScale().x; }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    SimpleSettingsButton* gear = nullptr;
};

TEST_F(SettingsInTheGame, TheGearOpensThePanelAndItsSwitchesAreKeptAcrossARestart) {
    EXPECT_FALSE(gear->IsShown());
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    for (const char* name : {names::kMusic, names::kSound, names::kVibration}) {
        EXPECT_TRUE(IsOn(name)) << name << " starts on";
        EXPECT_EQ(StateText(name), prison::ToggleLook::kOnText) << name;
    }

    Click(names::kMusic);
    EXPECT_TRUE(IsOn(names::kMusic)) << "a closed panel takes no clicks";
    Click(names::kGear);
    EXPECT_TRUE(gear->IsShown());
    Settle();
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);

    for (const char* name : {names::kMusic, names::kSound, names::kVibration}) {
        Click(name);
        EXPECT_FALSE(IsOn(name)) << name;
        EXPECT_EQ(StateText(name), prison::ToggleLook::kOffText) << name;
    }
    // The default of -1 tells a key that was never written from a stored 0. The keys run in
    // opposite directions: switching sound off stores muted as 1, while switching vibration off
    // stores enabled as 0.
    EXPECT_EQ(engine->prefs().GetInt(Marlin::AudioSettingsManager::IsMusicMutedKey, -1), 1);
    EXPECT_EQ(engine->prefs().GetInt(Marlin::AudioSettingsManager::IsDefaultMutedKey, -1), 1);
    EXPECT_EQ(engine->prefs().GetInt(Marlin::VibroManager::EnabledKey, -1), 0);

    // Both the managers and the switches are checked after this, as a label could look right while
    // the sound stayed on.
    Start();
    EXPECT_TRUE(Marlin::AudioGroupManager::Instance().MusicGroup()->Settings().Mute());
    EXPECT_TRUE(Marlin::AudioGroupManager::Instance().DefaultGroup()->Settings().Mute());
    EXPECT_FALSE(Marlin::VibroManager::Instance().Enabled());
    for (const char* name : {names::kMusic, names::kSound, names::kVibration}) {
        EXPECT_FALSE(IsOn(name)) << name << " after the restart";
        EXPECT_EQ(StateText(name), prison::ToggleLook::kOffText) << name;
    }

    Click(names::kGear);
    Settle();
    Click(names::kSound);
    EXPECT_TRUE(IsOn(names::kSound));
    EXPECT_EQ(engine->prefs().GetInt(Marlin::AudioSettingsManager::IsDefaultMutedKey, -1), 0);
    EXPECT_TRUE(IsOn(names::kSound) && !IsOn(names::kMusic)) << "one switch at a time";
}

TEST_F(SettingsInTheGame, BackClosesAnOpenPanelAndQuitsWhenNoneIsOpen) {
    engine::BackButton& back = engine->System<engine::BackButton>();
    Click(names::kGear);
    ASSERT_TRUE(gear->IsShown());
    back.Press();
    // The shown flag drops at once, with no frame run, while the scale needs the settling time to
    // get back to 0.
    EXPECT_FALSE(gear->IsShown());
    EXPECT_FALSE(engine->quitRequested());
    Settle();
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);

    back.Press();
    EXPECT_TRUE(engine->quitRequested());
}

} // namespace
