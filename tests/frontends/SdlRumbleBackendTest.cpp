/*
 * Plays haptic presets through the SDL backend and compares the motor strengths that reach a
 * virtual controller with those of the game's rumble patterns. SDL passes each rumble request to
 * RecordRumble, which appends it to the fixture's list, so a test attaches a pad, plays a preset
 * and reads the list. The cases also cover a pad attached late, one detached, and one without
 * motors.
 */
#include "frontends/desktop/SdlRumbleBackend.h"

#include "app/haptics/HapticPatterns.h"
#include "app/haptics/HapticsVibroClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::HapticPreset;

struct Rumble {
    Uint16 low;
    Uint16 high;
};

// SDL hands back the userdata given in Attach, here the fixture's list; returning 0 tells SDL that
// the rumble worked.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<Rumble>*>(userdata)->push_back({low, high});
    return 0;
}

// SDL's game controller subsystem with no real devices; tests attach virtual controllers.
struct RumbleFixture : ::testing::Test {
    std::vector<Rumble> received;
    int deviceIndex = -1;

    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override {
        // An index of -1 means that no pad is attached. Detaching has to come before SDL_Quit,
        // which shuts the joystick subsystem down.
        if (deviceIndex >= 0) {
            SDL_JoystickDetachVirtual(deviceIndex);
        }
        SDL_Quit();
    }

    // A virtual game controller; with `canRumble` false it has no motors.
    void Attach(bool canRumble) {
        SDL_VirtualJoystickDesc desc{};
        // SDL refuses a description whose version does not match the one it was built with.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = &received;
        // Without this callback SDL reports that the device does not support rumble.
        desc.Rumble = canRumble ? &RecordRumble : nullptr;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        ASSERT_EQ(SDL_IsGameController(deviceIndex), SDL_TRUE);
    }
};

TEST_F(RumbleFixture, EveryPresetPlaysItsPatternsMagnitudes) {
    Attach(true);
    frontend::SdlRumbleBackend backend;
    backend.Initialize();
    const HapticPreset presets[] = {
        HapticPreset::SoftImpact,  HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::Success,
        HapticPreset::Warning,     HapticPreset::Failure,     HapticPreset::Selection,
    };
    for (HapticPreset preset : presets) {
        // Cleared for each preset, so the size check below means exactly one request per preset.
        received.clear();
        backend.PlayPreset(preset);
        const Marlin::RumblePattern pattern = Marlin::RumblePatternFor(preset);
        ASSERT_EQ(received.size(), 1u) << "preset " << static_cast<int>(preset);
        EXPECT_EQ(received[0].low, Marlin::RumbleMagnitude(pattern.lowFrequency)) << static_cast<int>(preset);
        EXPECT_EQ(received[0].high, Marlin::RumbleMagnitude(pattern.highFrequency))
            << static_cast<int>(preset);
    }
}

TEST_F(RumbleFixture, TheVibroClientPlaysThroughTheInstalledBackend) {
    Attach(true);
    engine::Engine engine;
    engine.SetHaptics(std::make_shared<frontend::SdlRumbleBackend>());
    Marlin::HapticsVibroClient client;
    client.Init();
    client.Call(Marlin::VibroType::ImpactHeavy);
    ASSERT_EQ(received.size(), 1u);
    // 65535 is the largest Uint16, full strength on the low motor. It is written out here, so a
    // change to the pattern table shows up even though the other expectations are computed from
    // that table.
    EXPECT_EQ(received[0].low, 65535);
    EXPECT_EQ(received[0].high,
              Marlin::RumbleMagnitude(Marlin::RumblePatternFor(HapticPreset::HeavyImpact).highFrequency));
}

TEST_F(RumbleFixture, AControllerPluggedInLaterIsUsedAndAnUnpluggedOneIsDropped) {
    frontend::SdlRumbleBackend backend;
    backend.Initialize();
    // Capturing starts after Initialize, so only what playing logs is counted.
    engine::LogCapture log;
    backend.PlayPreset(HapticPreset::Success); // nothing attached: nothing plays, nothing said
    EXPECT_TRUE(log.Lines().empty());

    // Initialize is not called again, so the backend has to find the new pad when it plays.
    Attach(true);
    backend.PlayPreset(HapticPreset::Success);
    EXPECT_EQ(received.size(), 1u);

    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
    // Keeps TearDown from detaching the same pad a second time.
    deviceIndex = -1;
    received.clear();
    backend.PlayPreset(HapticPreset::Success);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RumbleFixture, AControllerWithoutMotorsIsReportedOnce) {
    Attach(false);
    frontend::SdlRumbleBackend backend;
    backend.Initialize();
    engine::LogCapture log;
    backend.PlayPreset(HapticPreset::Warning);
    backend.PlayPreset(HapticPreset::Failure);
    // Two presets were played on the pad, yet only one line may say so.
    EXPECT_EQ(log.Count("cannot rumble"), 1);
    EXPECT_TRUE(log.Contains("Test pad"));
}

} // namespace
