// AudioSource behaviour on the null backend: the state game logic sees without any sound output.
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioSource;
using engine::AudioSourceDef;

// Tests step a fixed frame time and never read the wall clock, so results do not depend on the
// machine's speed.
constexpr float kFrame = 1.0f / 60.0f;
// Positions advance by whole frames: allow one frame of slack.
constexpr double kSlack = 1.0 / 60.0 + 1e-6;

// Each test gets a new engine, so voices and sources cannot carry over from another test. The
// engine must stay declared before the audio reference, because members are initialised in
// declaration order and the reference is obtained from it.
class AudioSourceTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
    std::shared_ptr<engine::AudioClip> oneSecond = audiotest::SineClip(440, 1.0);

    // A definition without a clip gets the one-second clip, so a test that needs a source with no
    // clip has to add the component itself.
    AudioSource& MakeSource(AudioSourceDef def = {}, const char* name = "speaker") {
        if (def.clip == nullptr) {
            def.clip = oneSecond;
        }
        return engine.activeScene().CreateObject(name).AddComponent<AudioSource>(def);
    }
    // Looks the backend up on each call, so it follows a SetBackend. The reference cast throws
    // std::bad_cast if another kind of backend is in use.
    engine::NullAudioBackend& nullBackend() {
        return dynamic_cast<engine::NullAudioBackend&>(audio.backend());
    }
};

TEST_F(AudioSourceTest, DefaultBackendIsNullAndQuiet) {
    engine::LogCapture log;
    // The fixture's audio system was created before the capture began, so a second engine is built
    // here to catch anything logged during setup.
    engine::Engine other;
    auto& system = other.System<engine::AudioSystem>();
    EXPECT_EQ(system.backend().name(), "null");
    EXPECT_FALSE(system.backend().isAudible());
    EXPECT_TRUE(log.Lines().empty());
}

// Playback runs on real time whatever the game's time scale.
TEST_F(AudioSourceTest, PositionAdvancesWithUnscaledTime) {
    // 30 frames of 1/60 s are 0.5 s of real time in every pass. If the scale were applied, 0 would
    // leave the position at 0 and 3 would run past the end of the one-second clip.
    for (float scale : {0.0f, 0.25f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        engine.time().timeScale = scale;
        AudioSource& source = MakeSource();
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_DOUBLE_EQ(source.time(), 0.0);
        engine.StepFrames(30, kFrame);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.5, 1e-4);
        // Sources from earlier passes stay in the scene, so each is stopped before the next
        // begins.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthOverPitch) {
    struct Case {
        float pitch;
        double clipSeconds;
        double endsAfter;
    };
    // The playing time is the clip's length divided by pitch: 2 s at pitch 4 ends after 0.5 s.
    const Case cases[] = {{1.0f, 1.0, 1.0}, {2.0f, 1.0, 0.5}, {0.5f, 0.5, 1.0}, {4.0f, 2.0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, c.clipSeconds), .pitch = c.pitch});
        int finished = 0;
        source.finished.Subscribe([&] { ++finished; });
        source.Play();
        // Stops two slacks short of the end, where the source must still be playing. The position
        // is in clip time, so it is elapsed time multiplied by pitch: about 0.467 s at pitch 4
        // reads as about 1.867 s. The tolerance is scaled by pitch for the same reason.
        engine.StepSeconds(c.endsAfter - 2 * kSlack, kFrame);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), (c.endsAfter - 2 * kSlack) * c.pitch, kSlack * c.pitch);
        // Goes one slack past the expected end, so rounding to whole frames cannot leave the clip
        // unfinished.
        engine.StepSeconds(3 * kSlack, kFrame);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_DOUBLE_EQ(source.time(), 0.0);
        EXPECT_EQ(finished, 1);
        // More frames after the end must not raise the event again.
        engine.StepSeconds(0.5, kFrame);
        EXPECT_EQ(finished, 1);
    }
    // Sources that ran out are dropped by the system and their voices released by the backend,
    // without a call to Stop.
    EXPECT_EQ(audio.activeSourceCount(), 0u);
    EXPECT_EQ(nullBackend().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseContinues) {
    AudioSource& source = MakeSource();
    source.Play();
    engine.StepSeconds(0.3, kFrame);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    const double at = source.time();
    EXPECT_NEAR(at, 0.3, kSlack);
    engine.StepSeconds(2.0, kFrame); // longer than the clip: a paused source never ends
    EXPECT_TRUE(source.isPaused());
    EXPECT_DOUBLE_EQ(source.time(), at);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    engine.StepSeconds(0.2, kFrame);
    // The two seconds spent paused are not caught up: playback goes on from the held position.
    EXPECT_NEAR(source.time(), at + 0.2, kSlack);
}

TEST_F(AudioSourceTest, StopRewindsWithoutFinishingAndPlayRestarts) {
    AudioSource& source = MakeSource();
    int finished = 0;
    source.finished.Subscribe([&] { ++finished; });
    source.Play();
    engine.StepSeconds(0.4, kFrame);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    // The event means that the clip ran to its end; a Stop from game code does not raise it.
    EXPECT_EQ(finished, 0);

    source.Play();
    engine.StepSeconds(0.4, kFrame);
    source.Play(); // restarts a playing source
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(source.time(), 0.1, kSlack);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 0.5), .loop = true});
    int finished = 0;
    source.finished.Subscribe([&] { ++finished; });
    source.Play();
    engine.StepSeconds(1.2, kFrame);
    EXPECT_TRUE(source.isPlaying());
    // 1.2 s into a 0.5 s loop is two full passes and 0.2 s of the third.
    EXPECT_NEAR(source.time(), 0.2, kSlack);
    // Turning the loop off lets it run to the end of the current pass.
    source.SetLooping(false);
    // From about 0.2 this reaches 0.45, still inside the pass; the next 0.1 s crosses the end at
    // 0.5.
    engine.StepSeconds(0.25, kFrame);
    EXPECT_TRUE(source.isPlaying());
    engine.StepSeconds(0.1, kFrame);
    EXPECT_FALSE(source.isPlaying());
    // The two earlier wraps raised nothing; only the real end counts.
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, SetTimeSeeksInEveryState) {
    AudioSource& source = MakeSource();
    // Seeking a stopped source is remembered, unlike Stop, which rewinds to 0.
    source.SetTime(0.6); // stopped: the next Play starts there
    EXPECT_DOUBLE_EQ(source.time(), 0.6);
    source.Play();
    EXPECT_DOUBLE_EQ(source.time(), 0.6);
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(source.time(), 0.7, kSlack);
    source.SetTime(0.2); // playing
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(source.time(), 0.3, kSlack);
    source.Pause();
    source.SetTime(0.8); // paused
    source.UnPause();
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(source.time(), 0.9, kSlack);

    // Times outside the clip are clamped, not refused. The upper limit lies just below the length,
    // so the position stays inside the clip.
    source.SetTime(-3.0);
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    source.SetTime(99.0);
    EXPECT_LT(source.time(), 1.0);
    EXPECT_GT(source.time(), 0.99);
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStops) {
    // Each way of ending is a plain function pointer, which the lambdas convert to because they
    // capture nothing.
    struct Case {
        const char* name;
        void (*end)(engine::Engine&, AudioSource&);
    };
    const Case cases[] = {
        {"deactivate object",
         [](engine::Engine&, AudioSource& s) {
             s.gameObject().SetActive(false);
         }},
        {"deactivate parent",
         [](engine::Engine&, AudioSource& s) {
             s.gameObject().parent()->SetActive(false);
         }},
        {"disable component",
         [](engine::Engine&, AudioSource& s) {
             s.SetEnabled(false);
         }},
        {"destroy object",
         [](engine::Engine& e, AudioSource& s) {
             e.Destroy(s.gameObject());
         }},
        {"destroy component",
         [](engine::Engine& e, AudioSource& s) {
             e.Destroy(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = engine.activeScene().CreateObject("parent");
        auto& child = engine.activeScene().CreateObject("child", &parent);
        // Looping rules out a natural end, so only the case's action can stop the sound. The
        // parent exists for the case that deactivates it and not the source's own object.
        auto& source = child.AddComponent<AudioSource>(AudioSourceDef{.clip = oneSecond, .loop = true});
        // Two cases destroy the source, after which the plain reference would dangle. The Ref can
        // be tested first, and the state is read only if the source still exists.
        engine::Ref<AudioSource> ref(source);
        source.Play();
        engine.StepFrames(3, kFrame);
        ASSERT_EQ(audio.activeSourceCount(), 1u);
        c.end(engine, source);
        // One frame passes before the checks, so every case is judged after an update.
        engine.StepFrames(1, kFrame);
        if (ref) {
            EXPECT_FALSE(ref->isPlaying());
            EXPECT_DOUBLE_EQ(ref->time(), 0.0);
        }
        EXPECT_EQ(audio.activeSourceCount(), 0u);
        EXPECT_EQ(nullBackend().voiceCount(), 0u);
        // Clears the whole tree, including children that survived their case, before the next one
        // starts.
        engine.Destroy(parent);
        engine.StepFrames(1, kFrame);
    }
}

TEST_F(AudioSourceTest, PlayOnCreatePlaysWhenCreatedAndWhenEnabledAgain) {
    AudioSource& source = MakeSource({.loop = true, .playOnCreate = true});
    EXPECT_TRUE(source.isPlaying());
    engine.StepSeconds(0.3, kFrame);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Becoming active again starts the clip from the beginning; it does not resume at 0.3.
    EXPECT_DOUBLE_EQ(source.time(), 0.0);

    AudioSource& quiet = MakeSource({.loop = true});
    EXPECT_FALSE(quiet.isPlaying());

    // Added to an inactive object: nothing until the object becomes active.
    auto& off = engine.activeScene().CreateObject("off");
    // Must come before AddComponent: on an active object the source would start playing as soon as
    // it was added.
    off.SetActive(false);
    auto& waiting = off.AddComponent<AudioSource>(AudioSourceDef{.clip = oneSecond, .playOnCreate = true});
    EXPECT_FALSE(waiting.isPlaying());
    off.SetActive(true);
    EXPECT_TRUE(waiting.isPlaying());
}

TEST_F(AudioSourceTest, PlayIsRefusedWithAWarningWithoutClipOrWhileInactive) {
    engine::LogCapture log;
    auto& object = engine.activeScene().CreateObject("mute box");
    // Added directly because MakeSource would fill in a clip.
    AudioSource& noClip = object.AddComponent<AudioSource>();
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'mute box' has no clip"));

    AudioSource& inactive = MakeSource({}, "sleeper");
    inactive.gameObject().SetActive(false);
    inactive.Play();
    EXPECT_FALSE(inactive.isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'sleeper' cannot play while disabled or inactive"));
    // A refused Play leaves nothing registered with the system, so the source does not start later
    // by itself.
    EXPECT_EQ(audio.activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
    AudioSource& source = MakeSource();
    source.Play();
    engine.StepSeconds(0.2, kFrame);
    // A new clip drops both playback and position, and does not start by itself. The 1.5 s step
    // below then shows that the end is taken from the new 2 s clip, not the old one-second clip.
    source.SetClip(audiotest::SineClip(220, 2.0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    source.Play();
    engine.StepSeconds(1.5, kFrame); // longer than the old clip
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceThatStillReadsAsPlaying) {
    AudioSource& a = MakeSource({.loop = true});
    a.Play();
    engine.StepSeconds(0.3, kFrame);
    const double at = a.time();
    audio.SetPaused(true);
    AudioSource& b = MakeSource({.loop = true});
    b.Play(); // started while paused: waits at 0
    engine.StepSeconds(0.5, kFrame);
    // The global pause is kept apart from each source's own state: isPlaying stays true here,
    // while after the source's own Pause it is false.
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_DOUBLE_EQ(a.time(), at);
    EXPECT_DOUBLE_EQ(b.time(), 0.0);
    audio.SetPaused(false);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_NEAR(a.time(), at + 0.2, kSlack);
    EXPECT_NEAR(b.time(), 0.2, kSlack);

    // A source the game paused stays paused across a global pause and resume.
    b.Pause();
    // Resuming globally must not release a source that was paused on its own, so b stays near 0.2
    // while time goes on.
    audio.SetPaused(true);
    audio.SetPaused(false);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_TRUE(b.isPaused());
    EXPECT_NEAR(b.time(), 0.2, kSlack);
}

TEST_F(AudioSourceTest, SwitchingBackendKeepsSourcesWhereTheyAre) {
    AudioSource& playing = MakeSource({.loop = true});
    AudioSource& paused = MakeSource({.loop = true});
    playing.Play();
    paused.Play();
    engine.StepSeconds(0.3, kFrame);
    paused.Pause();
    const double pausedAt = paused.time();
    // The old backend and its voices go away here, so the system has to rebuild both sources on
    // the new one from their current state.
    audio.SetBackend(std::make_unique<engine::NullAudioBackend>());
    // The paused source gets a voice too, so a later UnPause has something to continue.
    EXPECT_EQ(nullBackend().voiceCount(), 2u);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_TRUE(playing.isPlaying());
    // 0.3 s before the switch plus 0.2 s after it. Two slacks are allowed, as each stretch may be
    // off by a frame.
    EXPECT_NEAR(playing.time(), 0.5, 2 * kSlack);
    EXPECT_TRUE(paused.isPaused());
    EXPECT_DOUBLE_EQ(paused.time(), pausedAt);
    paused.UnPause();
    engine.StepSeconds(0.1, kFrame);
    EXPECT_NEAR(paused.time(), pausedAt + 0.1, kSlack);
}

// A finished handler may start the next sound: the frame's update copes with it.
TEST_F(AudioSourceTest, FinishedHandlerCanPlayAgain) {
    AudioSource& source = MakeSource({.clip = audiotest::SineClip(440, 0.25)});
    int plays = 0;
    // Runs during the engine's step, so Play is called while the system is handling a source that
    // has just ended. The first two endings start the clip again and the third leaves it stopped:
    // three passes of 0.25 s fit into the 1 s stepped below.
    source.finished.Subscribe([&] {
        if (++plays < 3) {
            source.Play();
        }
    });
    source.Play();
    engine.StepSeconds(1.0, kFrame);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(source.isPlaying());
}

// Gain and direction as the mixer gets them: volume, mute, master volume, distance and listener.
TEST_F(AudioSourceTest, ParamsFoldVolumeDistanceAndListener) {
    struct Case {
        const char* name;
        AudioSourceDef def;
        glm::vec3 sourceAt;
        float master;
        float gain;
    };
    // The gain is volume times master volume times a distance factor, or 0 when muted. Logarithmic
    // rolloff gives min / distance, 2 / 8 = 0.25, and stops falling at max, 2 / 10 = 0.2. Linear
    // gives (max - distance) / (max - min), (10 - 6) / 8 = 0.5. The blend mixes that factor with
    // 1: at 0.5 and distance 4 it is 0.5 + 0.5 * 0.25 = 0.625.
    const Case cases[] = {
        {"2D ignores distance", {.volume = 0.5f}, {0, 0, 40}, 1.0f, 0.5f},
        {"muted", {.mute = true}, {0, 0, 0}, 1.0f, 0.0f},
        {"master volume", {.volume = 0.5f}, {0, 0, 0}, 0.5f, 0.25f},
        {"inside min distance", {.spatialBlend = 1, .minDistance = 2}, {0, 0, 1.5f}, 1.0f, 1.0f},
        {"log: min / distance", {.spatialBlend = 1, .minDistance = 2}, {0, 0, 8}, 1.0f, 0.25f},
        {"log: held beyond max",
         {.spatialBlend = 1, .minDistance = 2, .maxDistance = 10},
         {0, 0, 40},
         1.0f,
         0.2f},
        {"linear: halfway",
         {.spatialBlend = 1, .minDistance = 2, .maxDistance = 10, .rolloff = engine::AudioRolloff::Linear},
         {0, 0, 6},
         1.0f,
         0.5f},
        {"linear: silent at max",
         {.spatialBlend = 1, .minDistance = 2, .maxDistance = 10, .rolloff = engine::AudioRolloff::Linear},
         {0, 0, 12},
         1.0f,
         0.0f},
        {"half blend: half the fade", {.spatialBlend = 0.5f, .minDistance = 1}, {0, 0, 4}, 1.0f, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.SetMasterVolume(c.master);
        AudioSource& source = MakeSource(c.def);
        // There is no listener in this test, so distances are measured from the origin and equal
        // the z value.
        source.transform().SetPosition(c.sourceAt);
        // The source is never played: the parameters are worked out from its settings and position
        // alone.
        EXPECT_NEAR(audio.ParamsFor(source).gain, c.gain, 1e-5f);
    }
}

TEST_F(AudioSourceTest, DirectionIsInTheMainListenerSpace) {
    AudioSource& source = MakeSource({.spatialBlend = 1});
    source.transform().SetPosition({5, 0, 0});
    // No listener: at the origin looking along +Z, so +X is to the right.
    EXPECT_NEAR(audio.ParamsFor(source).direction.x, 1.0f, 1e-5f);

    auto& head = engine.activeScene().CreateObject("head");
    auto& listener = head.AddComponent<engine::AudioListener>();
    head.transform().SetPosition({5, 0, -3});
    head.transform().LookAt({5, 0, 10}); // the source is 3 m straight ahead
    // Adding the component is enough to make it the main listener.
    EXPECT_EQ(audio.listener(), &listener);
    glm::vec3 d = audio.ParamsFor(source).direction;
    EXPECT_NEAR(d.z, 1.0f, 1e-5f);
    // The distance is now 3 from the listener, not 5 from the origin, so the default minimum
    // distance of 1 gives 1/3.
    EXPECT_NEAR(audio.ParamsFor(source).gain, 1.0f / 3.0f, 1e-5f);

    // Only the rotation changes, so the direction flips while the distance stays 3.
    head.transform().LookAt({5, 0, -10}); // facing away: the source is behind
    EXPECT_NEAR(audio.ParamsFor(source).direction.z, -1.0f, 1e-5f);

    // A newer listener takes over; when it goes, the older one is main again.
    auto& other = engine.activeScene().CreateObject("other");
    other.AddComponent<engine::AudioListener>();
    other.transform().SetPosition({0, 0, 0});
    other.transform().LookAt({0, 0, -1}); // facing -Z: +X is now on the left
    EXPECT_NEAR(audio.ParamsFor(source).direction.x, -1.0f, 1e-5f);
    other.SetActive(false);
    EXPECT_EQ(audio.listener(), &listener);
    // The newer listener is still inactive, so once this one is gone none is left, and the system
    // reports null instead of keeping a stale pointer.
    engine.Destroy(head);
    engine.StepFrames(1, kFrame);
    EXPECT_EQ(audio.listener(), nullptr);
}

TEST_F(AudioSourceTest, SettersClampAndRefuseBadValues) {
    engine::LogCapture log;
    AudioSource& source = MakeSource();
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    // NaN cannot be clamped, so the call is refused with a warning and the volume set before it
    // stays.
    source.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    // Pitch has a positive lower limit, as the clip's playing time is divided by it; playing
    // backwards is not possible.
    source.SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source.pitch(), AudioSource::kMinPitch);
    source.SetSpatialBlend(7.0f);
    EXPECT_FLOAT_EQ(source.spatialBlend(), 1.0f);
    // A maximum below the minimum refuses the pair as a whole: both defaults, 1 and 50, stay, and
    // the valid-looking 5 is not taken on its own.
    source.SetDistanceRange(5.0f, 2.0f);
    EXPECT_FLOAT_EQ(source.minDistance(), 1.0f);
    EXPECT_FLOAT_EQ(source.maxDistance(), 50.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "distance range"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "volume must be a number"));
}

} // namespace
