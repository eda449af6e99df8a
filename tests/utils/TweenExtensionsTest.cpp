/*
 * Checks a helper that kills a tween only while it is playing, optionally completing it first.
 * Each table case gets its own engine and a linear tween from 0 to 1 over one second, is stepped
 * to the middle, put into some state and handed to the helper; then the value, the callback and
 * the tween's life are compared.
 */
#include "utils/TweenExtensions.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Driftwood::Extensions::TweenExtensions::KillIfActiveAndPlaying;

constexpr float kFrame = 0.02f;

TEST(TweenExtensionsTest, KillsOnlyAPlayingTween) {
    struct Case {
        std::string name;
        std::function<void(const engine::Tween&)> prepare;
        bool complete;
        bool aliveAfter;  // still active after the call
        float valueAfter; // right after the call
        bool completedCallback;
    };
    // The paused, delayed and killed cases ask for completion, so a helper that wrongly acted on
    // them would show it by a value of 1 or a raised callback.
    const Case cases[] = {
        {"playing, killed where it is", [](const engine::Tween&) {}, false, false, 0.5f, false},
        {"playing, completed first", [](const engine::Tween&) {}, true, false, 1.0f, true},
        {"paused stays paused and alive", [](const engine::Tween& t) { t.Pause(); }, true, true, 0.5f, false},
        {"in its delay is not playing yet", [](const engine::Tween& t) { t.SetDelay(5.0f); }, true, true,
         0.0f, false},
        {"already killed", [](const engine::Tween& t) { t.Kill(); }, true, false, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        float value = 0.0f;
        bool completed = false;
        engine::Tween tween = engine::tweens::To<float>(
            engine, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        tween.SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
        // A delay has to be set before the first step, while the other states are applied
        // half-way. The case is found by the word "delay" in its name, so renaming it changes what
        // is tested.
        const bool delayed = c.name.find("delay") != std::string::npos;
        if (delayed) {
            c.prepare(tween);
        }
        // 25 frames of 0.02 s make 0.5 s: a value of 0.5 on the linear ease, or still 0 inside the
        // delay of 5 s.
        engine.StepFrames(25, kFrame); // half-way
        if (!delayed) {
            c.prepare(tween);
        }
        KillIfActiveAndPlaying(tween, c.complete);
        EXPECT_EQ(tween.IsActive(), c.aliveAfter);
        EXPECT_NEAR(value, c.valueAfter, 1e-4);
        EXPECT_EQ(completed, c.completedCallback);
        if (c.name.find("paused") != std::string::npos) {
            EXPECT_TRUE(tween.IsPaused());
        }
    }
}

TEST(TweenExtensionsTest, AFinishedKeptTweenAndAnEmptyHandleAreLeftAlone) {
    engine::Engine engine;
    float value = 0.0f;
    int completions = 0;
    engine::Tween kept = engine::tweens::To<float>(
        engine, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    // Without auto-kill the tween stays active after its end, which gives a tween that is active
    // but not playing. Ten frames cover 0.2 s, past its 0.1 s.
    kept.SetAutoKill(false).OnComplete([&] { ++completions; });
    engine.StepFrames(10, kFrame);
    ASSERT_TRUE(kept.IsComplete());
    KillIfActiveAndPlaying(kept, true);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(completions, 1);
    // Nothing to compare here: the call only has to return normally for a handle with no tween.
    KillIfActiveAndPlaying(engine::Tween(), true);
}

} // namespace
