/*
 * Follows a sound through its whole life: a stream is taken from the pool or made on a given
 * source, filled in through a builder, played, paused, ended or stopped, then reset. Volume,
 * pitch, mute and pause are combined from the stream's own settings, the global layer and the
 * group's layer, so many tests change one layer and read the outcome on the engine's AudioSource.
 * Time moves when a test steps frames of 1/60 second, which lets a clip's end be worked out as a
 * frame count. The last test listens to the mixed samples through a loopback backend instead.
 */
#include "app/audio/AudioStream.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioStackTestSupport.h"
#include "app/audio/AudioStreamExtensions.h"
#include "app/pools/PoolableElement.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/LoopbackAudioBackend.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using audiostack_test::AudioStack;
using audiostack_test::Clip;
using Marlin::AudioStream;
using Marlin::IAudioStream;
using Flag = Marlin::OverrideAudioSettingsFlag;

class Streams : public AudioStack {
protected:
    // A pooled stream with a clip, in "Default", played.
    AudioStream& Played(double seconds = 0.5, Flag flags = Flag::None) {
        // No group is set here; playing is what puts the stream in the default one. The flags name
        // the settings of the group that this stream ignores.
        IAudioStream* stream = AudioStream::GetBuilder()
                                   .SetClip(Clip("tone", seconds))
                                   .SetOverrideGroupFlags(flags)
                                   .Play()
                                   .Get();
        return *static_cast<AudioStream*>(stream);
    }
    // The pool keeps game objects, not streams, so the search compares the address of the object
    // the stream sits on.
    bool InPool(const AudioStream& stream) {
        const auto& waiting = pool().InactiveItems();
        return std::any_of(waiting.begin(), waiting.end(),
                           [&](const auto& ref) { return ref.Get() == &stream.gameObject(); });
    }
};

TEST_F(Streams, PoolStartsWithTenTwoDimensionalCopiesThatSurviveSceneChanges) {
    ASSERT_NE(Marlin::AudioStreamManager::Registered(), nullptr);
    EXPECT_EQ(pool().gameObject().name(), "Pool_AudioStreams");
    EXPECT_EQ(pool().Prefab(), "AudioStream_Prefab");
    // An ASSERT, because the lines below index items 0 and 9 and must not run on a shorter list.
    ASSERT_EQ(pool().InactiveItems().size(), 10u);
    EXPECT_EQ(pool().InactiveItems()[9]->name(), "Pooled_AudioStream_Prefab_9");
    engine::GameObject& copy = *pool().InactiveItems()[0];
    auto* source = copy.GetComponent<engine::AudioSource>();
    auto* stream = copy.GetComponent<AudioStream>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Source(), source);
    EXPECT_EQ(source->spatialBlend(), 0.0f);
    // The pool's object lives in the persistent scene, which is why loading another scene below
    // leaves the ten copies in place.
    EXPECT_EQ(&pool().gameObject().scene(), &engine.persistentScene());
    engine.RegisterScene("Next", [](engine::Scene&) {});
    engine.LoadScene("Next");
    Frames(2);
    EXPECT_EQ(pool().AllItems().size(), 10u);
}

TEST_F(Streams, SourceCombinesOwnGlobalAndGroupLayers) {
    struct Case {
        const char* name;
        Flag flags;
        float volume;
    };
    // With own volume 0.5, global 0.8 and group 0.5 the source gets 0.5 x 0.8 x 0.5 = 0.2. The
    // Volume bit drops the group's factor and leaves 0.5 x 0.8 = 0.4, while the Mute and Pitch
    // bits have no effect on volume.
    for (const Case& c :
         {Case{"all three", Flag::None, 0.2f}, Case{"group volume ignored", Flag::Volume, 0.4f},
          Case{"other bits keep the group volume", Flag::Mute | Flag::Pitch, 0.2f}}) {
        SCOPED_TRACE(c.name);
        // Set again on each pass, because the body below leaves the global volume at 0.4.
        global().SetVolume(0.8f);
        groups().DefaultGroup()->Settings().SetVolume(0.5f);
        IAudioStream* stream = AudioStream::GetBuilder()
                                   .SetClip(Clip("tone"))
                                   .SetVolume(0.5f)
                                   .SetOverrideGroupFlags(c.flags)
                                   .Play()
                                   .Get();
        EXPECT_NEAR(stream->Source()->volume(), c.volume, 1e-6);
        // Any layer's change recomputes from all three.
        global().SetVolume(0.4f);
        // The global volume went from 0.8 to 0.4, so the result halves whether or not the group
        // counts: 0.2 becomes 0.1 and 0.4 becomes 0.2.
        EXPECT_NEAR(stream->Source()->volume(), c.volume / 2, 1e-6);
        // Sends the stream back to the pool, so the next case does not run beside one still
        // playing.
        Marlin::AudioStreamExtensions::Stop(stream);
    }
}

TEST_F(Streams, PitchReachesTheSourceOnlyThroughPitchEvents) {
    groups().DefaultGroup()->Settings().SetPitch(2.0f);
    AudioStream& plain = Played();
    AudioStream& ignoring = Played(0.5, Flag::Pitch);
    // Joining a group recomputes nothing: the group's pitch arrives with the next pitch event.
    EXPECT_FLOAT_EQ(plain.Source()->pitch(), 1.0f);
    // This change is a pitch event for both streams. The plain one lands on 1 again, the value it
    // had before, so it is the ignoring stream, at 1 x 0.5, that shows the recompute took place.
    global().SetPitch(0.5f);
    EXPECT_FLOAT_EQ(plain.Source()->pitch(), 1.0f); // 1 x 0.5 x 2
    EXPECT_FLOAT_EQ(ignoring.Source()->pitch(), 0.5f);
    plain.Settings().SetPitch(1.5f);
    // Own 1.5 x global 0.5 x group 2 gives 1.5.
    EXPECT_FLOAT_EQ(plain.Source()->pitch(), 1.5f);
    // The stream's own Pitch property is the source's, untouched by the layers.
    plain.SetPitch(0.7f);
    // Pitch() reads the value just written to the source, while Settings() still holds the 1.5 of
    // the stream's own layer: two separate values that must not be mixed up.
    EXPECT_FLOAT_EQ(plain.Pitch(), 0.7f);
    EXPECT_FLOAT_EQ(plain.Settings().Pitch(), 1.5f);
}

TEST_F(Streams, MuteBitIgnoresTheGroupButNotTheGlobalLayer) {
    groups().DefaultGroup()->Settings().SetMute(true);
    AudioStream& follows = Played();
    AudioStream& ignores = Played(0.5, Flag::Mute);
    // The group's mute is in force straight after Play, without a later event, unlike the group's
    // pitch in the test above.
    EXPECT_TRUE(follows.Source()->isMuted());
    EXPECT_FALSE(ignores.Source()->isMuted());
    global().SetMute(true);
    EXPECT_TRUE(ignores.Source()->isMuted());
    global().SetMute(false);
    groups().DefaultGroup()->Settings().SetMute(false);
    EXPECT_FALSE(follows.Source()->isMuted());
    // Both outer layers are off again, so this shows that the stream's own mute is enough by
    // itself. A source is muted as soon as one layer that counts for it is muted.
    follows.Settings().SetMute(true);
    EXPECT_TRUE(follows.Source()->isMuted());
}

TEST_F(Streams, PlayingUnderAGlobalPauseWaitsAndStartsFromTheBeginningWhenLifted) {
    // The pause is set before the stream exists, so Play has to find it already in force rather
    // than be told of a change.
    global().SetPause(true);
    bool completed = false;
    IAudioStream* stream = AudioStream::GetBuilder()
                               .SetClip(Clip("tone", 0.3))
                               .SetOnComplete([&] { completed = true; })
                               .Play()
                               .Get();
    EXPECT_FALSE(stream->Source()->isPlaying());
    EXPECT_TRUE(stream->IsPaused());
    // 30 frames are 0.5 s, more than the 0.3 s clip, so a clip that was really running would have
    // completed here.
    Frames(30); // paused streams never complete
    EXPECT_FALSE(completed);
    EXPECT_FALSE(stream->Source()->isPlaying());
    global().SetPause(false);
    EXPECT_TRUE(stream->Source()->isPlaying());
    // Read before another frame is stepped: the half second spent waiting must not count towards
    // the position.
    EXPECT_EQ(stream->Source()->time(), 0.0);
    Frames(30);
    EXPECT_TRUE(completed);
}

TEST_F(Streams, PauseHoldsThePositionAndResumesFromIt) {
    AudioStream& stream = Played(2.0);
    // 30 frames are 0.5 s; the check against 0.3 leaves room for the exact position without fixing
    // it.
    Frames(30);
    Marlin::AudioContainerExtensions::SetPause(&stream, true);
    const double held = stream.Source()->time();
    EXPECT_GT(held, 0.3);
    EXPECT_TRUE(stream.Source()->isPaused());
    Frames(30);
    // Compared for exact equality on purpose: a paused source must not creep forward at all.
    EXPECT_EQ(stream.Source()->time(), held);
    // The group's pause goes on before the stream's own comes off, so at no moment is the stream
    // free of both. The source resumes when the last layer holding it lets go.
    groups().DefaultGroup()->Settings().SetPause(true);
    stream.Settings().SetPause(false); // the group still holds it
    EXPECT_TRUE(stream.Source()->isPaused());
    groups().DefaultGroup()->Settings().SetPause(false);
    EXPECT_TRUE(stream.Source()->isPlaying());
    Frames(6);
    EXPECT_GT(stream.Source()->time(), held);
}

TEST_F(Streams, ASoundThatEndsReturnsToThePoolBeforeTheCallersCallbackRuns) {
    // Starting from a text rather than from nullopt tells two cases apart: "unset" means the
    // callback has not run, nullopt means it ran and saw a stream without an ID.
    std::optional<std::string> idSeen = "unset";
    bool wasInPool = false;
    AudioStream* seen = nullptr;
    IAudioStream* stream = AudioStream::GetBuilder()
                               .SetClip(Clip("tone", 0.2))
                               .SetID("chime")
                               .SetOnComplete([&] {
                                   idSeen = seen->ID();
                                   wasInPool = InPool(*seen);
                               })
                               .Play()
                               .Get();
    // Filled in after Play returns, although the callback dereferences it. That holds because the
    // 0.2 s clip cannot end before a frame is stepped.
    seen = static_cast<AudioStream*>(stream);
    EXPECT_EQ(pool().ActiveItems().size(), 1u);
    // 6 frames are 0.1 s, half the clip, so the callback must not have run yet. The 12 below bring
    // the total to 0.3 s, past the end.
    Frames(6);
    EXPECT_EQ(idSeen, "unset");
    Frames(12);
    // The stream was given the ID "chime", so nullopt here means it had been reset before the
    // callback looked at it.
    EXPECT_EQ(idSeen, std::nullopt);
    EXPECT_TRUE(wasInPool);
    EXPECT_TRUE(pool().ActiveItems().empty());
    EXPECT_FALSE(seen->gameObject().activeSelf());
}

TEST_F(Streams, StopRunsTheCallbacksAtOnceAndEachOnlyOnce) {
    int completions = 0;
    IAudioStream* stream = AudioStream::GetBuilder()
                               .SetClip(Clip("tone", 5.0))
                               .SetOnComplete([&] { ++completions; })
                               .Play()
                               .Get();
    Frames(3);
    auto* component = static_cast<AudioStream*>(stream);
    // Only 3 frames of a 5 s clip have passed and none is stepped before the checks, so the
    // completion can come from nothing but this call.
    Marlin::AudioStreamExtensions::Stop(stream);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(InPool(*component));
    EXPECT_FALSE(component->Source()->isPlaying());
    Frames(3);
    EXPECT_EQ(completions, 1);

    // The capture starts after the first Stop, so the warning found below belongs to the call with
    // no stream.
    engine::LogCapture log;
    Marlin::AudioStreamExtensions::Stop(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stream not found."));
}

TEST_F(Streams, ACallbackThatPlaysAgainGetsTheSameCleanStreamWhichStillReturns) {
    IAudioStream* second = nullptr;
    IAudioStream* first = AudioStream::GetBuilder()
                              .SetClip(Clip("tone", 0.1))
                              .SetOnComplete([&] {
                                  // Asks for a stream from inside another stream's completion. The
                                  // same copy can be handed out because it is already back in the
                                  // pool when the callback runs.
                                  second = AudioStream::GetBuilder().SetClip(Clip("tone", 0.1)).Play().Get();
                              })
                              .Play()
                              .Get();
    Frames(12);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first); // the last one returned is handed out first
    // Runs the second clip out as well: a copy taken again in the middle of its own return must
    // still find its way back.
    Frames(12);
    EXPECT_TRUE(pool().ActiveItems().empty());
}

TEST_F(Streams, APlayHandleReadsAsNoneOnceItsStreamIsBackInThePoolEvenWhenReused) {
    Marlin::AudioStreamHandle chime = AudioStream::Play(Clip("chime", 0.1));
    ASSERT_TRUE(chime);
    // The plain pointer is kept beside the handle so that the test can later prove the same copy
    // was reused.
    IAudioStream* copy = chime.Get();
    EXPECT_EQ(chime->Clip()->name(), "chime");
    Frames(12); // the sound ends and the stream goes back
    EXPECT_FALSE(chime);
    Marlin::AudioStreamHandle alarm = AudioStream::Play(Clip("alarm", 5.0), {.loop = true});
    ASSERT_EQ(alarm.Get(), copy); // the same copy, playing something else now
    // The copy is alive and playing again, so checking the object alone would not be enough: a
    // handle stands for one play, not for the stream that carried it.
    EXPECT_EQ(chime.Get(), nullptr);
    EXPECT_TRUE(chime == nullptr);

    // A stream on a source of its own is no pool's: its handle reads as long as the stream lives.
    auto& source = engine.activeScene().CreateObject("speaker").AddComponent<engine::AudioSource>();
    Marlin::AudioStreamHandle speaker = AudioStream::Play(Clip("news", 0.1), {.source = &source});
    ASSERT_TRUE(speaker);
    Frames(12);
    // 12 frames are 0.2 s, so the 0.1 s clip has ended. The handle stays valid because the stream
    // was not returned to a pool; destroying its object is what empties it.
    EXPECT_TRUE(speaker);
    engine.Destroy(source.gameObject());
    Frames(1);
    EXPECT_FALSE(speaker);
}

TEST_F(Streams, ABuilderDroppedWithoutPlayGivesItsStreamBack) {
    AudioStream* held = nullptr;
    {
        // The inner scope ends the builder's life without Play. Nothing else happens between the
        // active count of 1 and the check that the stream is waiting again, so the builder's
        // destruction is what returns it.
        AudioStream::Builder builder = AudioStream::GetBuilder();
        builder.SetClip(Clip("tone")).SetID("dropped");
        // Looking at the stream through Stream() does not take it from the builder, which still
        // gives it back.
        held = builder.Stream();
        EXPECT_EQ(pool().ActiveItems().size(), 1u);
    }
    EXPECT_TRUE(InPool(*held));
    EXPECT_EQ(held->ID(), std::nullopt);

    // After Play the builder is empty: further calls do nothing and Play answers none.
    AudioStream::Builder builder = AudioStream::GetBuilder();
    IAudioStream* played = builder.SetClip(Clip("tone")).Play().Get();
    ASSERT_NE(played, nullptr);
    // SetID on the spent builder must not reach the stream it has already played, which the next
    // line confirms by finding no ID.
    EXPECT_EQ(builder.SetID("late").Play(), nullptr);
    EXPECT_EQ(played->ID(), std::nullopt);
}

TEST_F(Streams, AStreamWithoutAGroupLandsInDefault) {
    AudioStream& stream = Played();
    EXPECT_EQ(stream.Group(), groups().DefaultGroup());
    // Checks the link from the other side too: the group finds the stream by the clip's address,
    // so it has to be listed there, not just point at the group.
    EXPECT_EQ(groups().DefaultGroup()->GetStreamByClip(stream.Clip().get()), &stream);
    IAudioStream* music =
        AudioStream::Play(Clip("song"), {.group = groups().MusicGroup(), .loop = true}).Get();
    EXPECT_EQ(music->Group(), groups().MusicGroup());
    EXPECT_TRUE(music->Loop());
}

TEST_F(Streams, ASilentStreamGoesBackAtItsFirstFrameTick) {
    engine::LogCapture log;
    // Without a clip Play still answers a stream, so callers need no special case. It occupies a
    // pool copy until the next frame.
    IAudioStream* silent = AudioStream::GetBuilder().Play().Get();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Clip(), nullptr);
    EXPECT_EQ(pool().ActiveItems().size(), 1u);
    Frames(1);
    EXPECT_TRUE(pool().ActiveItems().empty());
    EXPECT_TRUE(log.Lines().empty()); // nothing to report
}

TEST_F(Streams, DeactivationResetsTheStream) {
    // This stream sits on an ordinary object outside the pool, so the reset seen below belongs to
    // the stream's deactivation and not to a return to the pool.
    auto& stream = OwnStream();
    AudioStream::Builder(stream)
        .SetClip(Clip("tone", 3.0))
        .SetID("x")
        .SetLoop(true)
        .SetVolume(0.3f)
        .SetGroup(groups().MusicGroup())
        .SetOverrideGroupFlags(Flag::Volume)
        .SetOnComplete([] { ADD_FAILURE() << "a reset stream keeps no callbacks"; })
        .Play();
    stream.gameObject().SetActive(false);
    EXPECT_EQ(stream.ID(), std::nullopt);
    EXPECT_EQ(stream.Group(), nullptr);
    // The lookup by ID must forget the stream as well, or a search for "x" would find one that has
    // been reset.
    EXPECT_EQ(groups().GetStream("x"), nullptr);
    EXPECT_EQ(stream.Clip(), nullptr);
    EXPECT_FALSE(stream.Loop());
    EXPECT_EQ(stream.OverrideGroupFlags(), Flag::None);
    EXPECT_FLOAT_EQ(stream.Settings().Volume(), 1.0f);
    // Switching the object back on and stepping gives a leftover callback the chance to fire and
    // report the failure set above.
    stream.gameObject().SetActive(true);
    Frames(2);
}

TEST_F(Streams, ReusedStreamsDoNotPileUpSubscriptions) {
    // The global layer may have other subscribers, so its count is compared with this baseline
    // instead of a fixed number.
    const std::size_t before = global().OnVolumeChanged().subscriberCount();
    for (int i = 0; i < 30; ++i) {
        AudioStream::GetBuilder().SetClip(Clip("tone", 0.05)).Play();
        // 6 frames are 0.1 s, twice the clip's length, so each round ends with the stream
        // returned. Thirty plays then fit in the ten copies; a stream that stayed out would make
        // the pool grow.
        Frames(6);
    }
    EXPECT_EQ(pool().AllItems().size(), 10u);
    EXPECT_EQ(global().OnVolumeChanged().subscriberCount(), before);
    EXPECT_EQ(groups().DefaultGroup()->Settings().OnVolumeChanged().subscriberCount(),
              1u); // the settings manager
}

TEST_F(Streams, TweenedVolumeReachesTheSourceWhileTimeIsFrozen) {
    AudioStream& stream = Played(5.0);
    engine.time().timeScale = 0.0f;
    Marlin::AudioContainerExtensions::TweenVolume(&stream, 0.0f, 0.5f);
    // 15 frames are 0.25 s, half the 0.5 s tween. The checks ask for a value strictly between the
    // ends, so they do not depend on the tween's curve. The 20 frames below pass its end.
    Frames(15);
    const float halfway = stream.Source()->volume();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(stream.Source()->volume(), 0.0f);
}

TEST_F(Streams, OnePlayCallOnAGivenSource) {
    auto& source = engine.activeScene().CreateObject("radio").AddComponent<engine::AudioSource>();
    int completions = 0;
    IAudioStream* stream = AudioStream::Play(Clip("news", 0.2), {.source = &source,
                                                                 .volume = 0.5f,
                                                                 .id = "news",
                                                                 .pitch = 1.25f,
                                                                 .overrideGroupFlags = Flag::Volume,
                                                                 .onComplete =
                                                                     [&] {
                                                                         ++completions;
                                                                     }})
                               .Get();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Source(), &source);
    EXPECT_EQ(stream->ID(), "news");
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.25f);
    EXPECT_EQ(stream->OverrideGroupFlags(), Flag::Volume);
    EXPECT_TRUE(source.isPlaying());
    // A given source gets no pool marker on its object, since the stream made there belongs to the
    // caller.
    EXPECT_EQ(source.gameObject().GetComponent<Marlin::PoolableElement>(), nullptr);
    Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(Streams, DestroyingAStreamOrTheServicesLeavesNothingDangling) {
    AudioStream& played = Played(5.0);
    engine.Destroy(played.gameObject()); // a pooled copy destroyed by someone else
    Frames(1);
    // The cast reaches Streams(), which is called on the concrete group. The group's own list must
    // have dropped the destroyed stream.
    EXPECT_TRUE(static_cast<Marlin::AudioGroup*>(groups().DefaultGroup())->Streams().empty());

    // The group manager goes first; a stream that was in one of its groups plays on without it.
    engine::Ref<AudioStream> survivor(&Played(5.0));
    engine.Destroy(*engine.persistentScene().Find("AudioGroupManager"));
    Frames(1);
    ASSERT_TRUE(survivor.IsAlive());
    EXPECT_EQ(survivor->Group(), nullptr);
    global().SetVolume(0.3f);
    // With no group left, the volume is own 1 x global 0.3. The global layer must still reach the
    // stream after its group is gone.
    EXPECT_FLOAT_EQ(survivor->Source()->volume(), 0.3f);
    EXPECT_TRUE(survivor->Source()->isPlaying());
}

// Uses a bare engine instead of the fixture; the managers come from their Instance() calls inside
// the loop.
TEST(StreamLoopback, TheMixCarriesTheCombinedVolume) {
    engine::Engine engine;
    auto backend = engine::LoopbackAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    // Ownership moves to the audio system below, so this plain pointer is kept to read the
    // captured samples. It is good as long as the system holds the backend.
    engine::LoopbackAudioBackend* loopback = backend.get();
    engine.System<engine::AudioSystem>().SetBackend(std::move(backend));
    auto clip = audiotest::SineClip(440.0f, 2.0, 1, engine::SampleFormat::Float32, 0.8f);

    struct Case {
        const char* name;
        float own, global, group;
        bool groupMuted;
        float expectedRatio; // of the peak at full volume
    };
    const Case cases[] = {{"full", 1.0f, 1.0f, 1.0f, false, 1.0f},
                          {"three layers", 0.5f, 0.5f, 0.5f, false, 0.125f},
                          {"own half", 0.5f, 1.0f, 1.0f, false, 0.5f},
                          {"group muted", 1.0f, 1.0f, 1.0f, true, 0.0f}};
    // Filled in by the first case and used as the reference for the rest, so "full" has to stay at
    // the top of the table.
    float fullPeak = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Marlin::AudioSettingsManager::Instance().Settings().SetVolume(c.global);
        Marlin::IAudioGroup* group = Marlin::AudioGroupManager::Instance().DefaultGroup();
        group->Settings().SetVolume(c.group);
        group->Settings().SetMute(c.groupMuted);
        IAudioStream* stream = AudioStream::Play(clip, {.volume = c.own}).Get();
        engine.StepFrames(3, audiostack_test::kFrame);
        // The first 3 frames are played and thrown away, so the peak is measured without the start
        // of this sound or remains of the one before.
        loopback->ClearCaptured();
        engine.StepFrames(12, audiostack_test::kFrame);
        const float peak = audiotest::MaxAbs(audiotest::Channel(loopback->captured(), 2, 0));
        if (fullPeak == 0.0f) {
            fullPeak = peak;
            EXPECT_GT(peak, 0.3f);
        }
        // The tolerance is 3 percent of the full peak, not of the expected value, so the muted
        // case with ratio 0 can be checked the same way. Three layers at half volume give 0.5 x
        // 0.5 x 0.5 = 0.125.
        EXPECT_NEAR(peak, fullPeak * c.expectedRatio, 0.03f * fullPeak);
        Marlin::AudioStreamExtensions::Stop(stream);
    }
}

} // namespace
