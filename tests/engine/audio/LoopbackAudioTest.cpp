// Sources mixed by OpenAL Soft into memory: what would reach the speakers.
#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LoopbackAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

using audiotest::Channel;
using engine::AudioSource;
using engine::AudioSourceDef;

// Step length for the tests, so 12 frames are 0.2 s and 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;
// Turns seconds into frame counts of the capture; it equals the default rate of SineClip.
constexpr int kRate = 44100;
constexpr int kLeft = 0;
constexpr int kRight = 1;

// An engine whose audio system renders into memory. A test steps the engine to produce output,
// then reads it through Heard or straight from the capture, which is interleaved stereo.
class LoopbackAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = engine::LoopbackAudioBackend::Open();
        ASSERT_NE(backend, nullptr);
        // Taken before the move below, which leaves backend empty. The audio system owns the
        // object from then on, so this pointer is good only while that backend stays set.
        loopback = backend.get();
        audio.SetBackend(std::move(backend));
    }
    AudioSource& MakeSource(AudioSourceDef def) {
        // Each call adds another object to the same scene, and earlier ones stay there. A test
        // that calls this in a loop stops its source before the next round, or the sounds would
        // overlap.
        return engine.activeScene().CreateObject("speaker").AddComponent<AudioSource>(def);
    }
    // One channel of what was rendered, from `fromSeconds` on.
    std::vector<float> Heard(int channel, double fromSeconds = 0.0) const {
        // Time counts from the last ClearCaptured, or from the first step if there was none: 0.26
        // s skips 11466 frames.
        return Channel(loopback->captured(), 2, channel, static_cast<std::size_t>(fromSeconds * kRate));
    }

    engine::Engine engine;
    // Refers into engine, so engine has to be declared first.
    engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
    engine::LoopbackAudioBackend* loopback = nullptr;
};

TEST_F(LoopbackAudioTest, AdvanceRendersExactlyTheRealTimeGiven) {
    engine.StepFrames(60, kFrame);
    // 60 frames of 1/60 s (as floats) is one second of output, give or take a sample.
    EXPECT_NEAR(static_cast<double>(loopback->captured().size()) / 2.0, kRate, 1.0);
    EXPECT_EQ(audiotest::MaxAbs(loopback->captured()), 0.0f); // nothing plays yet
}

TEST(LoopbackCapture, KeepsOnlyTheNewestSoundWithinItsLimit) {
    engine::Engine engine;
    auto& audio = engine.System<engine::AudioSystem>();
    // Opens its own backend instead of using the fixture, because the capture limit is given when
    // the backend is opened.
    auto backend = engine::LoopbackAudioBackend::Open({.maxCapturedSeconds = 0.2});
    auto* loopback = backend.get();
    audio.SetBackend(std::move(backend));
    // One second is five times the limit, so old output has to be dropped before the sine even
    // starts.
    engine.StepSeconds(1.0, kFrame); // silence
    auto& source = engine.activeScene().CreateObject("late").AddComponent<AudioSource>(
        AudioSourceDef{.clip = audiotest::SineClip(440, 1.0)});
    source.Play();
    engine.StepSeconds(0.2, kFrame);
    const double seconds = static_cast<double>(loopback->captured().size()) / 2.0 / kRate;
    EXPECT_GE(seconds, 0.2 - 1e-3);
    // The capture may run somewhat past its limit before it is trimmed; the bound here is about
    // 0.267 s.
    EXPECT_LE(seconds, 0.25 + kFrame);
    // Trimming drops the oldest output: the end of the capture is the sine, not the silence.
    const std::size_t frames = loopback->captured().size() / 2;
    // The last 4410 frames are 0.1 s, half of the time the sine has been playing. A sine of
    // amplitude 0.5 has an RMS near 0.35, so 0.1 leaves room for the gain of the mix.
    EXPECT_GT(audiotest::Rms(Channel(loopback->captured(), 2, kLeft, frames - 4410)), 0.1);
}

TEST_F(LoopbackAudioTest, SineClipIsHeardAtItsFrequency) {
    struct Case {
        float hz;
        int channels;
        engine::SampleFormat format;
    };
    const Case cases[] = {{220, 1, engine::SampleFormat::Float32},
                          {440, 1, engine::SampleFormat::Int16},
                          {1000, 1, engine::SampleFormat::Float32},
                          {440, 2, engine::SampleFormat::Int16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz, " + std::to_string(c.channels) + " channels");
        AudioSource& source = MakeSource({.clip = audiotest::SineClip(c.hz, 1.0, c.channels, c.format)});
        // Without this the sound of the case before would be counted into this one's frequency.
        loopback->ClearCaptured();
        source.Play();
        engine.StepFrames(30, kFrame);
        for (int channel : {kLeft, kRight}) {
            const std::vector<float> heard = Heard(channel);
            // Half a second is about 22050 frames per channel. The assert stops here if far less
            // was rendered, since the readings below would mean little.
            ASSERT_GT(heard.size(), 20000u);
            EXPECT_GT(audiotest::Rms(heard), 0.1);
            // In a half-second window one crossing more or less shifts the result by 2 Hz, which
            // is the fixed part. The 2 % comes on top: 6.4 Hz at 220 Hz, 22 Hz at 1000 Hz.
            EXPECT_NEAR(audiotest::FrequencyOf(heard, kRate), c.hz, c.hz * 0.02 + 2.0);
        }
        source.Stop();
    }
}

TEST_F(LoopbackAudioTest, MuteOrZeroVolumeIsSilent) {
    struct Case {
        const char* name;
        // Gets the system and the source as arguments and captures nothing, so the same case can
        // be applied to the fixture's engine and to the fresh one.
        void (*silence)(engine::AudioSystem&, AudioSource&);
    };
    const Case cases[] = {{"mute",
                           [](engine::AudioSystem&, AudioSource& s) {
                               s.SetMuted(true);
                           }},
                          {"volume 0",
                           [](engine::AudioSystem&, AudioSource& s) {
                               s.SetVolume(0.0f);
                           }},
                          {"master volume 0",
                           [](engine::AudioSystem& a, AudioSource&) {
                               a.SetMasterVolume(0.0f);
                           }},
                          {"global pause",
                           [](engine::AudioSystem& a, AudioSource&) {
                               a.SetPaused(true);
                           }},
                          {"out of range", [](engine::AudioSystem&, AudioSource& s) {
                               // Distance counts only once the blend is spatial, and the linear
                               // rolloff can fall to exactly zero, which the comparison with 0.0f
                               // needs.
                               s.SetSpatialBlend(1.0f);
                               s.SetRolloff(engine::AudioRolloff::Linear);
                               s.transform().SetPosition({0, 0, 100});
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 2.0), .loop = true});
        // Set before playing: silent from the first sample.
        c.silence(audio, source);
        loopback->ClearCaptured();
        source.Play();
        engine.StepFrames(12, kFrame);
        EXPECT_EQ(audiotest::MaxAbs(loopback->captured()), 0.0f);

        // Set while playing: silent once the change reaches the mixer (next frame end).
        engine::Engine fresh;
        auto& freshAudio = fresh.System<engine::AudioSystem>();
        auto backend = engine::LoopbackAudioBackend::Open();
        auto* freshLoopback = backend.get();
        freshAudio.SetBackend(std::move(backend));
        auto& live = fresh.activeScene().CreateObject("live").AddComponent<AudioSource>(
            AudioSourceDef{.clip = audiotest::SineClip(440, 2.0), .loop = true});
        live.Play();
        fresh.StepFrames(6, kFrame);
        // Shows that the source was audible, so the silence below must come from the change and
        // not from a source that never played.
        EXPECT_GT(audiotest::MaxAbs(freshLoopback->captured()), 0.1f);
        c.silence(freshAudio, live);
        // These two frames may still hold the old sound while the change takes effect. They are
        // thrown away before the 12 frames that have to be silent.
        fresh.StepFrames(2, kFrame);
        freshLoopback->ClearCaptured();
        fresh.StepFrames(12, kFrame);
        EXPECT_EQ(audiotest::MaxAbs(freshLoopback->captured()), 0.0f);
        source.Stop();
        // Pause and master volume belong to the system, not to the source. Left as they are, they
        // would silence the next cases too, and those would pass without testing their own
        // setting.
        audio.SetPaused(false);
        audio.SetMasterVolume(1.0f);
    }
}

TEST_F(LoopbackAudioTest, PauseKeepsThePositionAndSilences) {
    AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 2.0)});
    source.Play();
    engine.StepSeconds(0.25, kFrame);
    source.Pause();
    EXPECT_NEAR(source.time(), 0.25, 1e-3);
    const double at = source.time();
    // Cleared after the pause, so the check covers only what is rendered while paused.
    loopback->ClearCaptured();
    engine.StepSeconds(0.5, kFrame);
    EXPECT_EQ(audiotest::MaxAbs(loopback->captured()), 0.0f);
    // Compared as equal doubles, not with a tolerance: the position may not creep while paused,
    // however many frames go by.
    EXPECT_DOUBLE_EQ(source.time(), at);
    source.UnPause();
    loopback->ClearCaptured();
    engine.StepSeconds(0.25, kFrame);
    // Playback goes on from the stored position, 0.25 s to 0.5 s. A restart would read 0.25, and
    // counting the paused time would read 1.0.
    EXPECT_NEAR(source.time(), at + 0.25, 1e-3);
    // One crossing is worth 4 Hz in a 0.25 s window, so the tolerance allows two miscounts.
    EXPECT_NEAR(audiotest::FrequencyOf(Heard(kLeft), kRate), 440.0, 10.0);
}

TEST_F(LoopbackAudioTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
    AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 0.5), .pitch = 2.0f});
    source.Play();
    engine.StepSeconds(0.2, kFrame);
    EXPECT_TRUE(source.isPlaying());
    // The time is a position in the clip, not time passed: 0.2 s at pitch 2 covers 0.4 s of the
    // clip.
    EXPECT_NEAR(source.time(), 0.4, 1e-3);
    EXPECT_NEAR(audiotest::FrequencyOf(Heard(kLeft), kRate), 880.0, 18.0);
    // Brings the total to 0.3 s, past the 0.25 s that a 0.5 s clip lasts at this pitch.
    engine.StepSeconds(0.1, kFrame);
    EXPECT_FALSE(source.isPlaying());
    // The clip's samples ran out at 0.25 s of real time: silence after.
    EXPECT_EQ(audiotest::MaxAbs(Heard(kLeft, 0.26)), 0.0f);
}

TEST_F(LoopbackAudioTest, ThreeDSoundsArePannedRelativeToTheListener) {
    struct Case {
        const char* name;
        float blend;
        glm::vec3 sourceAt;
        glm::vec3 listenerLooksAt; // listener at the origin
        // Balance (right - left) / (right + left): -1 all left, 0 centred, 1 all right.
        double minBalance, maxBalance;
    };
    // The table also fixes the handedness: a listener facing +z has +x on the right, and facing -z
    // has it on the left. The half blend must land between the centred and the fully panned
    // result.
    const Case cases[] = {
        {"2D is centred", 0.0f, {1, 0, 0}, {0, 0, 1}, -0.01, 0.01},
        {"3D on the right", 1.0f, {1, 0, 0}, {0, 0, 1}, 0.6, 1.0},
        {"3D on the left", 1.0f, {-1, 0, 0}, {0, 0, 1}, -1.0, -0.6},
        {"half blend leans right", 0.5f, {1, 0, 0}, {0, 0, 1}, 0.2, 0.6},
        {"listener turned round", 1.0f, {1, 0, 0}, {0, 0, -1}, -1.0, -0.6},
        {"straight ahead", 1.0f, {0, 0, 1}, {0, 0, 1}, -0.01, 0.01},
    };
    auto& head = engine.activeScene().CreateObject("head");
    head.AddComponent<engine::AudioListener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        head.transform().LookAt(c.listenerLooksAt);
        // The head is shared by all cases and turned anew in each, while every case gets its own
        // source.
        AudioSource& source =
            MakeSource({.clip = audiotest::SineClip(440, 2.0), .loop = true, .spatialBlend = c.blend});
        source.transform().SetPosition(c.sourceAt);
        source.Play();
        engine.StepFrames(2, kFrame); // let panning settle
        loopback->ClearCaptured();
        engine.StepFrames(12, kFrame);
        const double left = audiotest::Rms(Heard(kLeft));
        const double right = audiotest::Rms(Heard(kRight));
        // Keeps the division below away from zero; without sound the balance would be meaningless.
        ASSERT_GT(left + right, 0.05);
        // For example, left 0.1 and right 0.3 give 0.2 / 0.4 = 0.5, leaning right.
        const double balance = (right - left) / (right + left);
        EXPECT_GE(balance, c.minBalance);
        EXPECT_LE(balance, c.maxBalance);
        source.Stop();
    }
}

TEST_F(LoopbackAudioTest, DistanceFadesTheMix) {
    struct Case {
        engine::AudioRolloff rolloff;
        float distance;
        double ratio; // loudness relative to a source at the minimum distance
    };
    // With minimum 1 and maximum 10, inverse distance gives 1 / 4 = 0.25 and 1 / 2 = 0.5. Linear
    // gives (10 - 5.5) / (10 - 1) = 0.5.
    const Case cases[] = {{engine::AudioRolloff::InverseDistance, 4.0f, 0.25},
                          {engine::AudioRolloff::InverseDistance, 2.0f, 0.5},
                          {engine::AudioRolloff::Linear, 5.5f, 0.5}};
    // Plays a new source at the given distance and returns the RMS of both channels added
    // together. The source is stopped before returning, so the next call measures its own source
    // alone.
    auto loudnessAt = [&](engine::AudioRolloff rolloff, float distance) {
        AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 2.0),
                                          .loop = true,
                                          .spatialBlend = 1.0f,
                                          .minDistance = 1.0f,
                                          .maxDistance = 10.0f,
                                          .rolloff = rolloff});
        // Moving along z with x at 0 changes the distance but not the balance between left and
        // right.
        source.transform().SetPosition({0, 0, distance});
        source.Play();
        engine.StepFrames(2, kFrame);
        loopback->ClearCaptured();
        engine.StepFrames(12, kFrame);
        source.Stop();
        return audiotest::Rms(Heard(kLeft)) + audiotest::Rms(Heard(kRight));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The reference is measured at the minimum distance, where the fade has not begun.
        // Dividing by it cancels the clip's amplitude and the gain of the mix, which leaves the
        // rolloff alone.
        const double near = loudnessAt(c.rolloff, 1.0f);
        ASSERT_GT(near, 0.05);
        EXPECT_NEAR(loudnessAt(c.rolloff, c.distance) / near, c.ratio, 0.01);
    }
}

// The same script on the null and the loopback backend gives the same state frame by frame:
// game logic does not depend on whether a sound card exists.
TEST_F(LoopbackAudioTest, NullAndLoopbackBackendsAgreeOnSourceState) {
    struct Sample {
        bool playing;
        double time;
    };
    // Each run builds its own engine and takes over the backend, so the two runs share nothing and
    // the backend is the one difference between them.
    auto run = [](std::unique_ptr<engine::AudioBackend> backend) {
        engine::Engine e;
        auto& system = e.System<engine::AudioSystem>();
        system.SetBackend(std::move(backend));
        auto& s = e.activeScene().CreateObject("s").AddComponent<AudioSource>(
            AudioSourceDef{.clip = audiotest::SineClip(300, 0.6), .pitch = 1.5f});
        std::vector<Sample> trace;
        s.Play();
        for (int frame = 0; frame < 60; ++frame) {
            // Each playing frame advances the clip by 1.5 / 60 = 0.025 s. Ten frames reach 0.25 s,
            // the pause holds it there, and five more reach 0.375 s. The jump to 0.1 s leaves 0.5
            // s to play, or 20 frames, so the clip ends around frame 45 of 60.
            if (frame == 10) {
                s.Pause();
            } else if (frame == 20) {
                s.UnPause();
            } else if (frame == 25) {
                s.SetTime(0.1);
            }
            e.Step(kFrame);
            // Sampled after the step, so every entry is the state that game code would see once
            // the frame is done.
            trace.push_back({s.isPlaying(), s.time()});
        }
        return trace;
    };
    const auto onNull = run(std::make_unique<engine::NullAudioBackend>());
    const auto onLoopback = run(engine::LoopbackAudioBackend::Open());
    // The loop below indexes both traces with one counter.
    ASSERT_EQ(onNull.size(), onLoopback.size());
    int playingFrames = 0;
    for (std::size_t i = 0; i < onNull.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(onNull[i].playing, onLoopback[i].playing);
        EXPECT_NEAR(onNull[i].time, onLoopback[i].time, 1e-3);
        playingFrames += onNull[i].playing ? 1 : 0;
    }
    // 0.6 s at pitch 1.5 is 0.4 s of real time, minus the jump back: it ends within the run.
    EXPECT_FALSE(onNull.back().playing);
    // Guards against two backends that agree only because neither of them plays; the script gives
    // about 35 playing frames.
    EXPECT_GT(playingFrames, 20);
}

TEST_F(LoopbackAudioTest, ClipBuffersAreSharedAndFreedWithTheClip) {
    auto clip = audiotest::SineClip(440, 0.5);
    AudioSource& a = MakeSource({.clip = clip});
    AudioSource& b = MakeSource({.clip = clip});
    a.Play();
    b.Play();
    // Two sources play the same clip, yet its samples are uploaded once.
    EXPECT_EQ(loopback->bufferCount(), 1u);
    a.Stop();
    b.Stop();
    // Both sources and the local pointer hold the clip, so all three must let go before its buffer
    // counts as unused. With one of them left, the count at the end would be 2.
    a.SetClip(nullptr);
    b.SetClip(nullptr);
    clip.reset();
    AudioSource& c = MakeSource({.clip = audiotest::SineClip(220, 0.5)});
    c.Play(); // uploading the next clip frees the unused one
    EXPECT_EQ(loopback->bufferCount(), 1u);
}

} // namespace
