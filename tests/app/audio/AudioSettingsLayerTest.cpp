/*
 * Tests the settings layer that holds volume, pitch, mute and pause, and the free functions that
 * forward to it. The plain tests record the layer's events in a Journal and compare them line by
 * line, which checks values, order and number of events together. The LayerTweens tests step an
 * engine in fixed frames and look at what a tween has written by then. The last tests cover the
 * container functions, first with no container and then chained on a real group.
 */
#include "app/audio/AudioSettingsLayer.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioGroup.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Marlin::AudioGroup;
using Marlin::AudioSettingsLayer;
namespace ext = Marlin::AudioContainerExtensions;

constexpr float kFrame = 1.0f / 60.0f;

// Writes every event of a layer as a line, in order.
struct Journal {
    // The handlers capture this, so a journal has to stay where it was constructed for as long as
    // the layer raises events. It sees only events raised after its construction.
    explicit Journal(AudioSettingsLayer& layer) {
        layer.OnVolumeChanged().Subscribe(
            [this](float v) { lines.push_back("volume " + std::to_string(v)); });
        layer.OnPitchChanged().Subscribe([this](float p) { lines.push_back("pitch " + std::to_string(p)); });
        layer.OnMute().Subscribe([this](bool m) { lines.push_back(m ? "mute on" : "mute off"); });
        layer.OnPause().Subscribe([this](bool p) { lines.push_back(p ? "pause on" : "pause off"); });
    }
    std::vector<std::string> lines;
};

// Formats with the same std::to_string as the journal, so that the lines compare equal as text:
// Volume(1) gives "volume 1.000000".
std::string Volume(float v) {
    return "volume " + std::to_string(v);
}
std::string Pitch(float p) {
    return "pitch " + std::to_string(p);
}

TEST(AudioSettingsLayerTest, DirectWritesClampAndRaiseTheStoredValueEveryTime) {
    struct Case {
        bool volume;
        float written;
        float stored;
    };
    // Volume is held to 0..1, while pitch only has a lower bound: 2.5 is kept and -1 becomes 0.
    // Events carry the stored value, so writing 1.7 as volume raises 1.0.
    const Case cases[] = {{true, 1.7f, 1.0f},  {true, -0.2f, 0.0f},  {true, 0.4f, 0.4f},
                          {false, 2.5f, 2.5f}, {false, -1.0f, 0.0f}, {false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.volume ? "volume " : "pitch ") + std::to_string(c.written));
        AudioSettingsLayer layer;
        Journal journal(layer);
        for (int i = 0; i < 2; ++i) { // the same value twice: raised twice
            if (c.volume) {
                layer.SetVolume(c.written);
            } else {
                layer.SetPitch(c.written);
            }
        }
        EXPECT_FLOAT_EQ(c.volume ? layer.Volume() : layer.Pitch(), c.stored);
        const std::string line = c.volume ? Volume(c.stored) : Pitch(c.stored);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{line, line}));
    }
}

TEST(AudioSettingsLayerTest, MuteAndPauseRaiseOnlyOnAChange) {
    AudioSettingsLayer layer;
    Journal journal(layer);
    layer.SetMute(true);
    layer.SetMute(true);
    layer.SetPause(false); // already unpaused
    layer.SetPause(true);
    layer.SetMute(false);
    // Five calls give three lines, because the repeated mute and the pause that was already off
    // raise nothing.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"mute on", "pause on", "mute off"}));
}

TEST(AudioSettingsLayerTest, SubscribersSeeTheNewValue) {
    AudioSettingsLayer layer;
    std::vector<float> seen;
    // The handler ignores its argument and reads the layer, which proves that the value is stored
    // before the event is raised.
    layer.OnVolumeChanged().Subscribe([&](float) { seen.push_back(layer.Volume()); });
    bool mutedSeen = false;
    layer.OnMute().Subscribe([&](bool) { mutedSeen = layer.Mute(); });
    layer.SetVolume(0.3f);
    layer.SetMute(true);
    EXPECT_EQ(seen, std::vector<float>{0.3f});
    EXPECT_TRUE(mutedSeen);
}

TEST(AudioSettingsLayerTest, ResetRaisesVolumePitchMutePauseInThatOrder) {
    AudioSettingsLayer layer;
    layer.SetVolume(0.3f);
    layer.SetPitch(1.5f);
    layer.SetMute(true);
    layer.SetPause(true);
    // Created after the four writes, so that it holds only what Reset raises.
    Journal journal(layer);
    layer.Reset();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{Volume(1), Pitch(1), "mute off", "pause off"}));

    // A clean layer: volume and pitch are written (and raised) all the same, mute and pause not.
    journal.lines.clear();
    layer.Reset();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{Volume(1), Pitch(1)}));
}

TEST(AudioSettingsLayerTest, NotANumberIsRefusedWithAWarning) {
    AudioSettingsLayer layer;
    layer.SetVolume(0.6f);
    Journal journal(layer);
    engine::LogCapture log;
    // Comparisons with NaN are false, so a plain clamp would let it through. It has to be refused
    // before anything is stored or raised.
    layer.SetVolume(std::nanf(""));
    layer.SetPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(layer.Volume(), 0.6f);
    // Pitch was not written before, so the refused write leaves it at its initial value of 1.
    EXPECT_FLOAT_EQ(layer.Pitch(), 1.0f);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(log.Count("AudioSettingsLayer"), 2);
}

class LayerTweens : public ::testing::Test {
protected:
    void Seconds(double s) { engine.StepSeconds(s, kFrame); }
    // Declared before the layer, so it is destroyed after it: the layer can still end its tweens
    // while the engine exists.
    engine::Engine engine;
    AudioSettingsLayer layer;
};

TEST_F(LayerTweens, VolumeTweenRunsOnRealTimeWhileTheGameIsFrozen) {
    // At a time scale of 0 game time stands still, so any progress of the tween comes from real
    // time.
    engine.time().timeScale = 0.0f;
    int steps = 0;
    layer.OnVolumeChanged().Subscribe([&](float) { ++steps; });
    const engine::Tween tween = layer.TweenVolume(0.0f, 1.0f);
    EXPECT_EQ(layer.VolumeTweener(), tween);
    Seconds(0.5);
    EXPECT_GT(layer.Volume(), 0.0f);
    EXPECT_LT(layer.Volume(), 1.0f);
    // Half a second is about 30 frames. The lower bound of 25 leaves room for a few steps more or
    // less at the edges.
    EXPECT_GE(steps, 25); // every step is announced
    // Brings the total to 1.1 s, past the tween's duration of 1 s, so it has ended on its target.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.0f);
    EXPECT_FALSE(tween.IsActive());
    layer.StopVolumeTween(); // an ended tween: harmless
    EXPECT_FLOAT_EQ(layer.Volume(), 0.0f);
}

TEST_F(LayerTweens, ADirectWriteEndsTheRunningTween) {
    layer.TweenVolume(0.0f, 1.0f);
    Seconds(0.5);
    layer.SetVolume(0.8f);
    EXPECT_FALSE(layer.VolumeTweener().IsActive());
    // Longer than the half second the tween had left. Had it survived the write, the volume would
    // now be 0 and not 0.8.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(layer.Volume(), 0.8f);

    // The same for pitch, and a new tween replaces the old one.
    const engine::Tween first = layer.TweenPitch(2.0f, 1.0f);
    Seconds(0.2);
    // The end value is clamped like a direct write, so the tween runs to 0 and still finishes
    // after its 0.5 s.
    const engine::Tween second = layer.TweenPitch(-3.0f, 0.5f); // a negative end means 0
    EXPECT_FALSE(first.IsActive());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(layer.Pitch(), 0.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(LayerTweens, StoppingLeavesTheValueWhereTheTweenLeftIt) {
    layer.TweenVolume(1.5f, 1.0f); // clamped: from 1 to 1
    // The direct write ends the first tween and sets a start of 0.2 for the next one.
    layer.SetVolume(0.2f);
    layer.TweenVolume(1.0f, 1.0f);
    Seconds(0.3);
    const float reached = layer.Volume();
    layer.StopVolumeTween();
    Seconds(0.5);
    // The value is only known to lie between start and end, so the test does not depend on the
    // easing curve. What counts is that it is the same half a second later.
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 1.0f);
    EXPECT_FLOAT_EQ(layer.Volume(), reached);
}

TEST_F(LayerTweens, ALayerThatGoesTakesItsTweensWithIt) {
    // The handle is kept outside the block, so it can still be asked after the layer is gone; it
    // then has to report an inactive tween.
    engine::Tween tween;
    {
        AudioSettingsLayer shortLived;
        tween = shortLived.TweenVolume(0.0f, 1.0f);
        Seconds(0.1);
    }
    EXPECT_FALSE(tween.IsActive());
    Seconds(0.5); // nothing writes into the gone layer (the sanitizer would tell)
}

TEST_F(LayerTweens, ResetStopsBothTweens) {
    layer.TweenVolume(0.0f, 1.0f);
    layer.TweenPitch(3.0f, 1.0f);
    Seconds(0.3);
    layer.Reset();
    // Both tweens last 1 s and only 0.8 s have passed by now, so one that had survived the reset
    // would still be moving its value away from 1.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(layer.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(layer.Pitch(), 1.0f);
}

TEST(AudioContainerExtensionsTest, NoContainerLogsAndReturnsNone) {
    engine::Engine engine;
    engine::LogCapture log;
    Marlin::IAudioSettingsContainer* none = nullptr;
    EXPECT_EQ(ext::SetMute(nullptr, true), nullptr);
    EXPECT_EQ(ext::SetVolume(none, 0.5f), nullptr);
    EXPECT_EQ(ext::SetPitch(none, 0.5f), nullptr);
    EXPECT_EQ(ext::SetPause(none, true), nullptr);
    EXPECT_EQ(ext::TweenVolume(none, 0.5f, 1.0f), nullptr);
    EXPECT_EQ(ext::TweenPitch(nullptr, 0.5f, 1.0f), nullptr);
    EXPECT_EQ(ext::StopVolumeTween(none), nullptr);
    EXPECT_EQ(ext::StopPitchTween(none), nullptr);
    // One line for each of the eight calls: every function reports the missing container itself
    // and returns null, so a chain that starts with none logs at each link.
    EXPECT_EQ(log.Count("Container not found."), 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Container not found."));
}

TEST(AudioContainerExtensionsTest, CallsChainOnTheContainerTheyWereGiven) {
    engine::Engine engine;
    AudioGroup group("Music");
    // Evaluated from the inside out: volume, mute, pitch, pause. Each call returns the type it was
    // given, so the result is an AudioGroup* without a cast.
    AudioGroup* chained =
        ext::SetPause(ext::SetPitch(ext::SetMute(ext::SetVolume(&group, 0.4f), true), 1.5f), true);
    EXPECT_EQ(chained, &group);
    EXPECT_FLOAT_EQ(group.Settings().Volume(), 0.4f);
    EXPECT_TRUE(group.Settings().Mute());
    EXPECT_FLOAT_EQ(group.Settings().Pitch(), 1.5f);
    EXPECT_TRUE(group.Settings().Pause());

    // The tweener action gets the new tween once, e.g. to hang a callback on it.
    int actions = 0;
    bool completed = false;
    ext::TweenVolume(&group, 1.0f, 0.2f, [&](const engine::Tween& tween) {
        ++actions;
        // When the action runs the layer already holds the new tween, so both handles name the
        // same one.
        EXPECT_EQ(tween, group.Settings().VolumeTweener());
        tween.OnComplete([&] { completed = true; });
    });
    // Longer than the 0.2 s tween, so it has completed. The group is still muted and paused from
    // the chain above, which does not hold up the tween of its settings.
    engine.StepSeconds(0.3, kFrame);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(group.Settings().Volume(), 1.0f);

    ext::TweenPitch(&group, 0.5f, 1.0f);
    engine.StepSeconds(0.2, kFrame);
    EXPECT_EQ(ext::StopPitchTween(&group), &group);
    const float left = group.Settings().Pitch();
    engine.StepSeconds(0.5, kFrame);
    EXPECT_FLOAT_EQ(group.Settings().Pitch(), left);
    // The tween started at 1.5 and was stopped after 0.2 of its 1 s, so it must not have reached
    // its end of 0.5.
    EXPECT_GT(left, 0.5f);
}

} // namespace
