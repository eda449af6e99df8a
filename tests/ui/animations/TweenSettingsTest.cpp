/*
 * Checks the settings record for interface tweens and what it does to a real tween once applied.
 * The first tests cover the record alone: its defaults, the chaining helpers and the refusal of
 * bad durations. The others build a float tween from 0 to 1, apply the settings, step the engine
 * in real seconds and compare the value with one worked out by hand. Easing, loops, the choice of
 * clock and the place in the frame are therefore judged by the motion they cause.
 */
#include "ui/animations/TweenSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::TweenSettings;
using Driftwood::UI::UpdateType;
namespace Ext = Driftwood::UI::Extensions;

TEST(TweenSettings, ConstructorAndInterfaceDefaults) {
    const TweenSettings plain;
    EXPECT_FLOAT_EQ(plain.Duration(), 1.0f);
    EXPECT_FALSE(plain.UseCurve());
    EXPECT_EQ(plain.Ease(), engine::Ease::OutQuad);
    EXPECT_TRUE(plain.AnimationCurve().keys().empty());
    EXPECT_EQ(plain.Loops(), 0);
    EXPECT_FALSE(plain.HasLoops());
    EXPECT_EQ(plain.LoopType(), engine::LoopType::Yoyo);
    EXPECT_EQ(plain.UpdateType(), UpdateType::Normal);
    EXPECT_TRUE(plain.IsIndependentUpdate());

    // The interface settings differ from a plain record only in duration among the values checked
    // here: 0.5 s against 1 s.
    const TweenSettings ui = TweenSettings::GetUISettings();
    EXPECT_FLOAT_EQ(ui.Duration(), 0.5f);
    EXPECT_FALSE(ui.UseCurve());
    EXPECT_EQ(ui.Ease(), engine::Ease::OutQuad);
    EXPECT_EQ(ui.Loops(), 0);
    EXPECT_EQ(ui.LoopType(), engine::LoopType::Yoyo);
    EXPECT_EQ(ui.UpdateType(), UpdateType::Normal);
    EXPECT_TRUE(ui.IsIndependentUpdate());
}

TEST(TweenSettings, HelpersChainOnTheSameRecordAndTheLastEasingWins) {
    TweenSettings s;
    // The helpers return the record they were given, not a copy, so calls can be nested; the
    // address check below would fail on a copy.
    TweenSettings& chained = Ext::SetLoops(Ext::SetDuration(s, 2.0f), 3, engine::LoopType::Restart);
    EXPECT_EQ(&chained, &s);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    EXPECT_EQ(s.Loops(), 3);
    EXPECT_TRUE(s.HasLoops());
    EXPECT_EQ(s.LoopType(), engine::LoopType::Restart);

    // Curve and named easing share one switch, and each SetEase call sets it for the kind it was
    // given. SetUseCurve moves the switch without supplying a new curve.
    Ext::SetEase(s, engine::Ease::Linear);
    Ext::SetEase(s, engine::KeyframeCurve{{0, 0}, {1, 1}});
    EXPECT_TRUE(s.UseCurve()) << "a curve set after a named easing wins";
    EXPECT_EQ(s.AnimationCurve().keys().size(), 2u);
    Ext::SetEase(s, engine::Ease::InCubic);
    EXPECT_FALSE(s.UseCurve()) << "a named easing set afterwards wins again";
    EXPECT_EQ(s.Ease(), engine::Ease::InCubic);
    Ext::SetUseCurve(s, true);
    EXPECT_TRUE(s.UseCurve());

    Ext::SetLoops(s, -1, engine::LoopType::Yoyo);
    EXPECT_FALSE(s.HasLoops()) << "only a positive count counts as loops";
}

TEST(TweenSettings, InvalidDurationIsRefusedAndKept) {
    TweenSettings s;
    Ext::SetDuration(s, 0.3f);
    engine::LogCapture log;
    Ext::SetDuration(s, -1.0f);
    // NaN needs its own case, because every ordered comparison with it is false and a plain "less
    // than zero" test would let it through.
    Ext::SetDuration(s, std::nanf(""));
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    EXPECT_EQ(log.Count("is not valid; kept"), 2);
}

// Samples a float tween made with the settings applied, at frame ends (real seconds).
struct Probe : engine::Component {
    float* value = nullptr;
    std::vector<float>* seenInLateFrame = nullptr;
    // Copies the value as it stands in the late frame, which shows whether the tween had already
    // moved by then.
    void OnLateFrame() override { seenInLateFrame->push_back(*value); }
};

// One row of the table: how to change the default settings, how fast game time runs, and what the
// tween should read at given moments.
struct ApplyCase {
    std::string name;
    std::function<void(TweenSettings&)> setup;
    float timeScale;
    // (real seconds since the start, expected value)
    std::vector<std::pair<double, float>> samples;
};

TEST(TweenSettings, ApplyDrivesEaseCurveLoopsAndTimeOfTheTween) {
    // The expected values follow from a 1 s tween from 0 to 1. Half-way, out-quad gives 1 - (1 -
    // 0.5)^2 = 0.75 where linear gives 0.5, so the two easings cannot be confused.
    const ApplyCase cases[] = {
        {"linear",
         [](TweenSettings& s) { Ext::SetEase(s, engine::Ease::Linear); },
         1,
         {{0.5, 0.5f}, {1.0, 1.0f}}},
        {"default out-quad", [](TweenSettings&) {}, 1, {{0.5, 0.75f}, {1.0, 1.0f}}},
        {"curve",
         [](TweenSettings& s) {
             // The middle key lies off the straight line so that the curve shows. At 0.75 s the
             // tween is half-way between the last two keys: 0.2 + 0.5 * (1 - 0.2) = 0.6.
             Ext::SetEase(s, engine::KeyframeCurve{{0, 0, engine::KeyShape::Linear},
                                                   {0.5f, 0.2f, engine::KeyShape::Linear},
                                                   {1, 1, engine::KeyShape::Linear}});
         },
         1,
         {{0.5, 0.2f}, {0.75, 0.6f}, {1.0, 1.0f}}},
        {"two yoyo loops",
         [](TweenSettings& s) {
             // The second pass runs backwards: at 1.5 s it is half-way back at 0.5, and at 2 s it
             // ends on the start value 0.
             Ext::SetLoops(Ext::SetEase(s, engine::Ease::Linear), 2, engine::LoopType::Yoyo);
         },
         1,
         {{0.5, 0.5f}, {1.5, 0.5f}, {2.0, 0.0f}}},
        {"two restart loops",
         [](TweenSettings& s) {
             // The second pass starts again from 0, so 1.5 s reads 0.5 as with yoyo; it is the
             // end, 1 instead of 0, that tells the two apart.
             Ext::SetLoops(Ext::SetEase(s, engine::Ease::Linear), 2, engine::LoopType::Restart);
         },
         1,
         {{1.5, 0.5f}, {2.0, 1.0f}}},
        {"independent of a paused game",
         [](TweenSettings& s) { Ext::SetEase(s, engine::Ease::Linear); },
         0,
         {{0.5, 0.5f}, {1.0, 1.0f}}},
        {"scaled time stops with the game",
         [](TweenSettings& s) { Ext::SetIsIndependentUpdate(Ext::SetEase(s, engine::Ease::Linear), false); },
         0,
         {{0.5, 0.0f}, {1.0, 0.0f}}},
        {"scaled time at half speed",
         [](TweenSettings& s) { Ext::SetIsIndependentUpdate(Ext::SetEase(s, engine::Ease::Linear), false); },
         0.5f,
         {{1.0, 0.5f}, {2.0, 1.0f}}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::GameObject& owner = engine.activeScene().CreateObject("owner");
        float value = 0;
        TweenSettings settings;
        c.setup(settings);
        // The tween takes its duration when it is made; Apply is then relied on for the easing,
        // the loops and the clock. The value is captured by reference, so it must outlive the
        // stepping below.
        Ext::Apply(engine::tweens::To<float>(
                       owner, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                       settings.Duration()),
                   settings);
        engine.time().timeScale = c.timeScale;
        double now = 0;
        for (const auto& [at, expected] : c.samples) {
            // Sample times count from the start while the engine steps by a difference, so they
            // must be in rising order: 0.5 then 0.75 steps 0.5 s and then 0.25 s.
            engine.StepSeconds(at - now, 0.01f);
            now = at;
            EXPECT_NEAR(value, expected, 1e-3f) << "at " << at << " s";
        }
    }
}

TEST(TweenSettings, LateUpdateAdvancesAfterTheLateFrameTicks) {
    for (UpdateType type : {UpdateType::Normal, UpdateType::Late}) {
        engine::Engine engine;
        engine::GameObject& owner = engine.activeScene().CreateObject("owner");
        float value = 0;
        std::vector<float> seen;
        Probe& probe = owner.AddComponent<Probe>();
        probe.value = &value;
        probe.seenInLateFrame = &seen;
        TweenSettings settings;
        Ext::SetUpdateType(Ext::SetEase(settings, engine::Ease::Linear), type);
        Ext::Apply(engine::tweens::To<float>(
                       owner, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f),
                   settings);
        // One step of 0.1 s on a linear 1 s tween moves the value to 0.1. Only the moment within
        // the frame differs between the two types, so both must read 0.1 once the step is over.
        engine.Step(0.1f);
        ASSERT_EQ(seen.size(), 1u);
        if (type == UpdateType::Normal) {
            EXPECT_NEAR(seen[0], 0.1f, 1e-4f) << "a normal tween has moved before the late frame";
        } else {
            EXPECT_FLOAT_EQ(seen[0], 0.0f) << "a late tween moves after the late frame";
        }
        EXPECT_NEAR(value, 0.1f, 1e-4f);
    }
}

TEST(TweenSettings, CurveWithoutKeysFallsBackToTheEasingWithAWarning) {
    engine::Engine engine;
    engine::GameObject& owner = engine.activeScene().CreateObject("owner");
    float value = 0;
    TweenSettings settings;
    // The order matters: SetEase with a named easing turns the curve off, so the curve is switched
    // on last. No keys were ever set, which is the case under test.
    Ext::SetUseCurve(Ext::SetEase(settings, engine::Ease::Linear), true);
    engine::LogCapture log;
    Ext::Apply(engine::tweens::To<float>(
                   owner, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f),
               settings);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the curve has no keys; eased with Linear instead"));
    engine.StepSeconds(0.5, 0.01f);
    // Linear gives 0.5 here; the default out-quad would give 0.75, so this also shows that the
    // fallback uses the easing that was set.
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

} // namespace
