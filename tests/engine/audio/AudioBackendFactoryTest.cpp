// Choosing the output: a device when there is one, silence (with one log line) when there is not.
#include "engine/audio/AudioBackendFactory.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(AudioBackendFactory, MissingDeviceFallsBackToSilenceWithOneLine) {
    engine::LogCapture log;
    auto backend = engine::CreateAudioBackend({.deviceName = "warden test: no such device"});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no such device"));
    EXPECT_TRUE(log.Contains("runs silently"));

    // The game carries on: sources behave as they would with sound.
    engine::Engine engine;
    auto& audio = engine.System<engine::AudioSystem>();
    audio.SetBackend(std::move(backend));
    auto& source = engine.activeScene().CreateObject("s").AddComponent<engine::AudioSource>(
        engine::AudioSourceDef{.clip = audiotest::SineClip(440, 1.0)});
    source.Play();
    engine.StepFrames(30, 1.0f / 60.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioBackendFactory, SilentOutputIsChosenQuietly) {
    engine::LogCapture log;
    auto backend = engine::CreateAudioBackend({.output = engine::AudioOutput::Silent});
    EXPECT_EQ(backend->name(), "null");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioBackendFactory, OpenReportsWhyWithoutLogging) {
    engine::LogCapture log;
    std::string why;
    EXPECT_EQ(engine::OpenAlAudioBackend::Open("warden test: no such device", &why), nullptr);
    EXPECT_NE(why.find("no such device"), std::string::npos);
    EXPECT_TRUE(log.Lines().empty());
}

// OpenAL Soft reads ALSOFT_DRIVERS once per process, at its first call, so these run in a
// fresh child process (the "threadsafe" death-test style re-executes the test binary).
class AudioDeviceProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AudioDeviceProcess, UnknownDriverFallsBackWithOneLine) {
    const auto fallBack = [] {
        setenv("ALSOFT_DRIVERS", "warden-no-such-driver", 1);
        engine::LogCapture log;
        auto backend = engine::CreateAudioBackend();
        return backend->name() == "null" && log.Lines().size() == 1 &&
               log.Contains(engine::LogLevel::Warning, "runs silently");
    };
    EXPECT_EXIT(std::exit(fallBack() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// OpenAL Soft's own null driver is a device that mixes in real time on its own thread: the
// device backend plays through it, and positions come from the mixer's clock.
int PlayOnOpenAlNullDriver() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::LogCapture log;
    auto backend = engine::CreateAudioBackend();
    if (backend->name() != "OpenAL" || !log.Lines().empty()) {
        return 2;
    }
    engine::Engine engine;
    auto& audio = engine.System<engine::AudioSystem>();
    audio.SetBackend(std::move(backend));
    auto& source = engine.activeScene().CreateObject("s").AddComponent<engine::AudioSource>(
        engine::AudioSourceDef{.clip = audiotest::SineClip(440, 30.0)});
    source.Play();
    // Wait for the mixer thread to move on (a generous bound for loaded machines).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source.time() < 0.05 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Step(0.01f);
    }
    if (!source.isPlaying() || source.time() < 0.05) {
        return 3;
    }
    // Pausing reads the mixer's position at that moment, not the one from the last frame.
    const double lastFrame = source.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    source.Pause();
    const double at = source.time();
    if (at < lastFrame + 0.02) {
        return 6;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine.Step(0.1f);
    if (source.time() != at) {
        return 4;
    }
    source.Stop();
    return source.isPlaying() ? 5 : 0;
}

// OpenAL Soft's own null driver is a device that mixes in real time on its own thread: the
// device backend plays through it, and positions come from the mixer's clock.
TEST_F(AudioDeviceProcess, DeviceBackendPlaysOnARealTimeDevice) {
    EXPECT_EXIT(std::exit(PlayOnOpenAlNullDriver()), ::testing::ExitedWithCode(0), "");
}

} // namespace
