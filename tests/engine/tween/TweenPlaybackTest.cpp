// Loops, delays, time, pausing, killing and completing.

#include "TweenTestSupport.h"

#include <glm/gtc/constants.hpp>

namespace {

using namespace tween_test;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace tweens = engine::tweens;

// The rows agree at the end of loop 1 because the loop type first matters at the seam, so the
// later samples are what tell them apart.
struct LoopCase {
    LoopType type;
    float afterLoop1;       // at 1.00 s
    // One frame past the seam is 2% of a loop, or 0.2 of the range of 10: Restart reads 0 + 0.2,
    // Yoyo 10 - 0.2 and Incremental 10 + 0.2.
    float earlyInLoop2;     // at 1.02 s
    float halfThroughLoop2; // at 1.50 s
    float afterLoop2;       // at 2.00 s: the end
};

std::string LoopName(LoopType type) {
    switch (type) {
    case LoopType::Restart:
        return "Restart";
    case LoopType::Yoyo:
        return "Yoyo";
    case LoopType::Incremental:
        return "Incremental";
    }
    return "Unknown";
}
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << LoopName(c.type);
}

// TweenTest has no parameter of its own, so WithParamInterface adds GetParam. Each row still gets
// a fresh fixture, and with it a fresh engine.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// A float from 0 to 10 over one second, linear, two loops.
TEST_P(TweenLoops, SecondLoopFollowsTheLoopType) {
    const LoopCase& c = GetParam();
    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 10, 1).SetLoops(2, c.type);
    // 50 frames of 0.02 s land exactly on the seam. The loop already counts as completed there,
    // but the value still shows the end of loop 1. Restart's jump back to the start shows one
    // frame later.
    Frames(50);
    EXPECT_FLOAT_EQ(v.number, c.afterLoop1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Frames(1);
    EXPECT_NEAR(v.number, c.earlyInLoop2, 1e-4f);
    Frames(24);
    EXPECT_NEAR(v.number, c.halfThroughLoop2, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(25);
    EXPECT_FLOAT_EQ(v.number, c.afterLoop2);
    // Auto-kill is left at its default here, so the handle goes inactive in the same frame that
    // finishes the last loop.
    EXPECT_FALSE(t.IsActive());
}

// Incremental moves each loop on by the full range, so loop 2 runs from 10 to 20. Yoyo runs loop 2
// backwards and finishes at its start value, 0.
INSTANTIATE_TEST_SUITE_P(Tweens, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 10, 0.2f, 5, 10},
                                           LoopCase{LoopType::Yoyo, 10, 9.8f, 5, 0},
                                           LoopCase{LoopType::Incremental, 10, 10.2f, 15, 20}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) { return LoopName(p.param.type); });

TEST_F(TweenTest, EndlessLoopsKeepPlayingAfterManyLoops) {
    Values& v = Spawn().AddComponent<Values>();
    // A count of -1 loops without end. No loop type is passed, and the later reading of 10 at a
    // loop boundary shows that the default behaves like Restart.
    Tween restart = Number(v, 10, 0.5f).SetLoops(-1);
    float yoyoValue = 0;
    Tween yoyo = tweens::To<float>(
                     engine, [&] { return yoyoValue; }, [&](float x) { yoyoValue = x; }, 1.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
    // 200 loops of half a second, at a quarter second per frame.
    engine.StepFrames(400, 0.25f);
    EXPECT_TRUE(restart.IsPlaying());
    EXPECT_TRUE(yoyo.IsPlaying());
    EXPECT_EQ(restart.CompletedLoops(), 200);
    EXPECT_FLOAT_EQ(v.number, 10.0f);
    EXPECT_FLOAT_EQ(yoyoValue, 0.0f) << "an even number of yoyo loops is back at the start";
    // Half a loop further on, both tweens are midway upwards. Steps of 0.25 s are exact in binary
    // floating point, so even after 400 of them the sums still fall on the loop boundaries.
    engine.Step(0.25f);
    EXPECT_NEAR(v.number, 5.0f, 1e-4f);
    EXPECT_NEAR(yoyoValue, 0.5f, 1e-4f);
}

// Each loop adds a quarter turn to the one before, so three loops end at 270 degrees. Loops that
// restarted would end at 90 degrees, which the comparison below rejects.
TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    engine::GameObject& o = Spawn();
    tweens::Rotate(o.transform(), glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)), 0.5f)
        .SetLoops(3, LoopType::Incremental);
    Frames(75);
    // SameRotation compares the absolute dot product, so a quaternion and its negation pass as the
    // same rotation. Accumulated turns may end with either sign.
    EXPECT_TRUE(SameRotation(o.transform().rotation(),
                             glm::angleAxis(glm::pi<float>() * 1.5f, glm::vec3(0, 1, 0)), 1e-5f));
}

TEST_F(TweenTest, DelayCountsBeforeTheFirstLoopOnly) {
    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 10, 1).SetDelay(0.5f).SetLoops(2);
    // 24 frames are 0.48 s, one frame short of the delay. A waiting tween is active but not
    // playing, and it has not written its target.
    Frames(24);
    EXPECT_EQ(v.number, 0.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying()) << "still waiting";
    // Frame 25 uses up the delay exactly and leaves no time over, so the tween counts as playing
    // while its elapsed time and value are still 0.
    Frames(1);
    EXPECT_TRUE(t.IsPlaying()) << "the delay is over at 0.5 s";
    EXPECT_EQ(v.number, 0.0f);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    Frames(25);
    EXPECT_NEAR(v.number, 5.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(25);
    EXPECT_FLOAT_EQ(v.number, 10.0f);
    // If the delay were repeated between loops, the value would not have moved to 0.2 here. The
    // frames so far, plus the 49 below, add up to 125, which is 2.5 s.
    Frames(1);
    EXPECT_NEAR(v.number, 0.2f, 1e-4f) << "the second loop starts at once";
    Frames(49);
    EXPECT_FLOAT_EQ(v.number, 10.0f);
    EXPECT_FALSE(t.IsActive()) << "done at delay + 2 loops = 2.5 s";
}

TEST_F(TweenTest, FrameInWhichTheDelayEndsPlaysItsRest) {
    Values& v = Spawn().AddComponent<Values>();
    Number(v, 10, 1).SetDelay(0.25f);
    // The 0.01 s left over is 1% of the loop, giving 0.1. Dropping the remainder would leave the
    // value at 0 and make every delayed tween start up to a frame late.
    Frames(13); // 0.26 s: 0.01 s past the delay
    EXPECT_NEAR(v.number, 0.1f, 1e-4f);
}

TEST_F(TweenTest, ElapsedAndDurationMeasureTheCurrentLoop) {
    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 1, 2).SetLoops(3);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    // Elapsed restarts with each loop, so it reads 0.5 here and not 2.5. Likewise, Duration is 2
    // for one loop and not 6 for all three.
    Frames(125); // 2.5 s: half a second into the second loop
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroAndRealTimeDoesNot) {
    Values& v = Spawn().AddComponent<Values>();
    Values* p = &v;
    Tween scaled = Number(v, 10, 1);
    Tween real = tweens::To<glm::vec2>(
                     v, [p] { return p->pair; }, [p](glm::vec2 x) { p->pair = x; }, glm::vec2(10, 0), 1)
                     .SetEase(Ease::Linear)
                     .SetRealTime();
    int calls = 0;
    // The final true puts the call on real time. It therefore runs once even though the time scale
    // is 0 for the whole wait.
    tweens::DelayedCall(
        engine, 0.5f, [&] { ++calls; }, true);
    // Scale 0 freezes only the scaled clock. The 50 steps still pass one second of real time,
    // enough to finish the real-time tween and the delayed call.
    engine.time().timeScale = 0;
    Frames(50);
    EXPECT_EQ(v.number, 0.0f);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_EQ(v.pair.x, 10.0f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(calls, 1);

    // 25 frames of 0.02 s at scale 2 give 1.0 s of scaled time, the whole length of the tween that
    // stood still until now.
    engine.time().timeScale = 2;
    Frames(25);
    EXPECT_EQ(v.number, 10.0f) << "double speed: half a real second is a full second";
}

TEST_F(TweenTest, PausedTweenHoldsItsValueUntilResumed) {
    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 10, 1);
    Frames(25);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    EXPECT_FALSE(t.IsPlaying());
    Frames(100);
    EXPECT_NEAR(v.number, 5.0f, 1e-4f);
    // The 100 paused frames must not count as played time. After resuming, 24 frames bring the
    // tween to 49 of its 50 steps, so it has to be still active.
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    Frames(24);
    EXPECT_TRUE(t.IsActive());
    // Pauses again and resumes through Play, with no frame between them. The single step that
    // remains must then land on exactly 10, which shows that pausing lost no time.
    t.TogglePause();
    t.Play();
    Frames(1);
    EXPECT_EQ(v.number, 10.0f);
}

// What a tween half way through does when it is stopped in each way.
struct StopCase {
    const char* name;
    bool autoKill;
    // A plain function pointer, so the lambdas in the table can't capture anything and receive the
    // tween as an argument.
    void (*stop)(const Tween&);
    float value;
    int completions;
    int kills;
    // True only for Complete with auto-kill off, the one way of stopping that leaves the tween
    // alive.
    bool activeAfter;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenStops : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStops, OnlyCompletingRunsTheCompletionCallback) {
    const StopCase& c = GetParam();
    Values& v = Spawn().AddComponent<Values>();
    int completions = 0;
    int kills = 0;
    int updates = 0;
    Tween t = Number(v, 10, 1)
                  .SetAutoKill(c.autoKill)
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; })
                  .OnUpdate([&] { ++updates; });
    Frames(25);
    // Taken before the stop because jumping to the end may itself run the update callback once.
    // The check below therefore allows one extra update.
    const int updatesBefore = updates;
    c.stop(t);
    EXPECT_FLOAT_EQ(v.number, c.value);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, c.kills);
    EXPECT_EQ(t.IsActive(), c.activeAfter);
    // These 25 frames would have carried a running tween from 5 to 10, so a stop that did not hold
    // would show in the Kill row.
    Frames(25);
    EXPECT_FLOAT_EQ(v.number, c.value) << "nothing moves it afterwards";
    EXPECT_EQ(completions, c.completions);
    EXPECT_LE(updates, updatesBefore + 1) << "at most the step that jumped to the end";
    // Stopping again changes nothing.
    c.stop(t);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, c.kills);
}

// Kill leaves the value at 5 and runs only the kill callback. Kill(true) jumps to 10 and runs
// both. Complete reaches the kill callback only through auto-kill, so with auto-kill off it counts
// no kill and the handle stays active.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenStops,
    ::testing::Values(
        StopCase{"Kill", true, [](const Tween& tween) { tween.Kill(); }, 5, 0, 1, false},
        StopCase{"KillCompleting", true, [](const Tween& tween) { tween.Kill(true); }, 10, 1, 1, false},
        StopCase{"Complete", true, [](const Tween& tween) { tween.Complete(); }, 10, 1, 1, false},
        StopCase{"CompleteWithoutAutoKill", false, [](const Tween& tween) { tween.Complete(); }, 10, 1, 0,
                 true},
        StopCase{"KillCompletingWithoutAutoKill", false, [](const Tween& tween) { tween.Kill(true); }, 10, 1,
                 1, false}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentLoop) {
    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 10, 1).SetLoops(-1, LoopType::Yoyo);
    Frames(75); // half way back in the second loop
    // An endless tween has no last loop to jump to, so Complete goes to the end of the current
    // one. The second yoyo loop runs from 10 back to 0, hence 0.
    t.Complete();
    EXPECT_EQ(v.number, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ActiveAndPlayingAtEachStage) {
    // A default-made handle refers to no tween. Its queries answer false or 0 and its commands do
    // nothing, so callers need no check before using it.
    const Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.Kill(true);
    none.Pause();
    none.Complete();
    EXPECT_EQ(none.Duration(), 0.0f);

    Values& v = Spawn().AddComponent<Values>();
    Tween t = Number(v, 10, 1).SetDelay(0.2f).SetAutoKill(false);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying()) << "in its delay";
    // 10 frames are exactly the 0.2 s delay. The pause and resume that follow take no frames, so
    // 50 more finish the one-second loop.
    Frames(10);
    EXPECT_TRUE(t.IsPlaying());
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying()) << "paused";
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(50);
    EXPECT_TRUE(t.IsActive()) << "kept alive when complete";
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying()) << "complete";
    // With auto-kill off, the finished tween stays until it is killed explicitly. After that even
    // IsComplete is false, since the handle no longer reaches a tween.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
}

// Reads the tweened position in its late frame tick.
class LateReader : public engine::Component {
public:
    // Starts at a value the tweened position never takes, so a late tick that did not run can't
    // pass for a reading of 0.
    float seen = -1;

protected:
    void OnLateFrame() override { seen = transform().position().x; }
};

TEST_F(TweenTest, LateTweensAdvanceAfterTheLateFrameTicks) {
    engine::GameObject& early = Spawn("early");
    engine::GameObject& late = Spawn("late");
    LateReader& earlyReader = early.AddComponent<LateReader>();
    LateReader& lateReader = late.AddComponent<LateReader>();
    tweens::Move(early.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    // SetLate moves this tween's step behind the late ticks. Its reader sees the position from
    // before the move, though the object has moved by the end of the same frame.
    tweens::Move(late.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetLate();
    Frames(1);
    EXPECT_NEAR(earlyReader.seen, 0.2f, 1e-5f) << "moved before the late tick saw it";
    EXPECT_EQ(lateReader.seen, 0.0f) << "moved after the late tick saw it";
    EXPECT_NEAR(late.transform().position().x, 0.2f, 1e-5f);
}

TEST_F(TweenTest, TweensAdvanceInCreationOrderEveryRun) {
    // Two runs of the same set-up log the same events in the same order.
    auto run = [] {
        // Each run builds its own engine in place of the fixture's, so the second run starts from
        // the same state as the first.
        engine::Engine e;
        std::vector<std::string> events;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& o = e.activeScene().CreateObject("mover");
            // Durations cycle through 0.1, 0.2 and 0.3 s, so objects 0 and 3, 1 and 4, and 2 and 5
            // finish in pairs. Within a pair, the one created first must report first.
            tweens::Move(o.transform(), {1, 0, 0}, 0.1f * static_cast<float>(i % 3 + 1))
                .OnComplete(
                    [&events, i] { events.push_back(std::string("done ").append(std::to_string(i))); });
        }
        // Created last and due at 0.2 s, in the same frame as movers 1 and 4, so it has to log
        // after both of them.
        tweens::DelayedCall(e, 0.2f, [&events] { events.push_back("call"); });
        e.StepFrames(20, kFrame);
        return events;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(first, run());
    const std::vector<std::string> expected = {"done 0", "done 3", "done 1", "done 4",
                                               "call",   "done 2", "done 5"};
    EXPECT_EQ(first, expected);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndLoseNothing) {
    engine::LogCapture log;
    Values& v = Spawn().AddComponent<Values>();
    // The negative duration is reported and then played as zero length, so a single frame takes
    // the value straight to its end.
    Tween negative = Number(v, 3, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "duration of -1"));
    Frames(1);
    EXPECT_EQ(v.number, 3.0f) << "a tween of no length ends on its first step";

    // A loop count of 0 and a negative delay are reported and leave one loop with no delay. That
    // is why 1 + 49 frames, exactly one second, finish the tween below.
    Tween t = Number(v, 5, 1).SetLoops(0).SetDelay(-2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "loop count of 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "delay of -2"));
    t.SetStartValue(glm::vec2(1, 1));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "start value of type vec2 was given to a tween of float"));
    Frames(1);
    // From and SetRelative have to come before the first step. By now the tween has taken one, so
    // both only log a warning and the end value remains 5.
    t.From();
    t.SetRelative();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "From has no effect"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SetRelative has no effect"));
    Frames(49);
    EXPECT_EQ(v.number, 5.0f) << "the tween played as set up, once";
    EXPECT_FALSE(t.IsActive());
}

} // namespace
