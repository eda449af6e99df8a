// Sequences (placement, timing, loops, nesting, stopping) and delayed calls.

#include "TweenTestSupport.h"

#include <utility>

namespace {

using namespace tween_test;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace tweens = engine::tweens;

// Tests how a sequence places tweens, callbacks and gaps on one timeline and plays it forwards,
// backwards, looped, nested or stopped early. The tests build the timeline first, then advance the
// engine in frames of 0.02 s, so 50 frames are one second, and compare positions and logged events
// with values worked out by hand. Callbacks made by Note append to the shared event list, which
// therefore shows order as well as timing. Building has to come before stepping, because a
// sequence refuses changes once it plays.
class SequenceTest : public TweenTest {
protected:
    // Logs `name` with the frame it ran in.
    std::function<void()> Note(const std::string& name) {
        // The name is captured by value because the callback may run long after the caller's
        // string is gone. The frame count is read inside the lambda, so it belongs to the call,
        // not to the setup.
        return [this, name] {
            events.emplace_back(name, engine.time().frameCount);
        };
    }
    // Linear ease keeps x proportional to time, so positions can be worked out by hand. No start
    // is given: it is whatever x holds when the tween begins.
    Tween MoveX(GameObject& o, float x, float seconds) {
        return tweens::Move(o.transform(), {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }

    std::vector<std::pair<std::string, long long>> events;
};

TEST_F(SequenceTest, EveryItemRunsAtItsPlaceOnTheTimeline) {
    GameObject& a = Spawn("a");
    GameObject& b = Spawn("b");
    GameObject& c = Spawn("c");
    GameObject& d = Spawn("d");
    Tween moveA = MoveX(a, 1, 1).OnComplete(Note("A"));
    Tween moveB = MoveX(b, 1, 0.5f).OnComplete(Note("B"));
    Tween scaleC = tweens::Scale(c.transform(), 2.0f, 0.25f).OnComplete(Note("C"));
    Tween moveD = MoveX(d, 1, 0.5f).OnComplete(Note("D"));
    // After the prepended 0.1 s: A 0.1-1.1, D 0.35-0.85, B 1.1-1.6 with C 1.1-1.35,
    // a callback at 0.6, a gap to 2.1 and a callback there.
    Sequence s = tweens::NewSequence(engine)
                     .Append(moveA)
                     .Append(moveB)
                     .Join(scaleC)
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("end"))
                     .InsertCallback(0.5f, Note("callback"))
                     .Insert(0.25f, moveD)
                     .PrependInterval(0.1f)
                     .OnComplete(Note("sequence"));
    // 1 + 0.5 + 0.5 appended seconds and 0.1 prepended. C and D add nothing, since both end before
    // the timeline does.
    EXPECT_FLOAT_EQ(s.Duration(), 2.1f);

    Frames(54);
    EXPECT_FALSE(moveB.IsPlaying()) << "B has not started";
    Frames(1);
    EXPECT_EQ(a.transform().position().x, 1.0f);
    EXPECT_TRUE(moveB.IsPlaying()) << "B starts as A ends";
    // B already plays but has had no time yet, so x is still at its start; the next frame must
    // move it.
    EXPECT_EQ(b.transform().position().x, 0.0f);
    Frames(1);
    EXPECT_GT(b.transform().position().x, 0.0f);
    Frames(64);

    // A time between two frames counts on the later one: D ends at 0.85 s, which is 42.5 frames,
    // so it is logged in frame 43. In frame 105 the callback at the very end runs before the
    // sequence's own completion.
    const std::vector<std::pair<std::string, long long>> expected = {
        {"callback", 30}, {"D", 43}, {"A", 55}, {"C", 68}, {"B", 80}, {"end", 105}, {"sequence", 105}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(moveA.IsActive()) << "children go with their sequence";
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
    GameObject& o = Spawn();
    // Both moves are made while x is 0. Had the second taken its start then, x would be 1.5 after
    // 1.5 s; starting from the 1 left by the first gives 1 + 2 * 0.5 = 2.
    tweens::NewSequence(engine).Append(MoveX(o, 1, 1)).Append(MoveX(o, 3, 1));
    Frames(75);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-5f);
    Frames(25);
    EXPECT_EQ(o.transform().position().x, 3.0f);
}

struct SequenceLoopCase {
    LoopType type;
    int callbacks;       // runs of a callback at 0.5 s over both loops
    // The second loop is then 0.5 s in. Restart is half way through the first tween, x 0.5; Yoyo
    // has come back to 1.5 s on the timeline, half way through the second, x 2.
    float xInSecondLoop; // at 2.5 s
    float xAtEnd;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const SequenceLoopCase& c, std::ostream* os) {
    *os << (c.type == LoopType::Yoyo ? "Yoyo" : "Restart");
}

class SequenceLoops : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

// Two loops of: x 0 -> 1 (1 s), then x 1 -> 3 (1 s), with a callback at 0.5 s.
TEST_P(SequenceLoops, SecondLoopFollowsTheLoopType) {
    const SequenceLoopCase& c = GetParam();
    GameObject& o = Spawn();
    int callbacks = 0;
    Sequence s = tweens::NewSequence(engine)
                     .Append(MoveX(o, 1, 1))
                     .Append(MoveX(o, 3, 1))
                     .InsertCallback(0.5f, [&] { ++callbacks; })
                     .SetLoops(2, c.type);
    // Frame 100 is exactly the end of the first two-second loop. The loop counts as completed, but
    // x still shows the end value; going back is left to the following step.
    Frames(100);
    EXPECT_EQ(o.transform().position().x, 3.0f);
    EXPECT_EQ(s.CompletedLoops(), 1);
    Frames(25);
    EXPECT_NEAR(o.transform().position().x, c.xInSecondLoop, 1e-5f);
    EXPECT_TRUE(s.IsPlaying());
    Frames(75);
    EXPECT_EQ(o.transform().position().x, c.xAtEnd);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 2, 0.5f, 3},
                                           // Backwards the callback does not run again.
                                           SequenceLoopCase{LoopType::Yoyo, 1, 2.0f, 0}),
                         [](const ::testing::TestParamInfo<SequenceLoopCase>& p) {
                             return std::string(p.param.type == LoopType::Yoyo ? "Yoyo" : "Restart");
                         });

TEST_F(SequenceTest, RestartingRewindsTheTimelineBeforeTheNextLoop) {
    GameObject& o = Spawn();
    // Nothing plays in the first half second of a loop, yet the value must be back at its start.
    tweens::NewSequence(engine)
        .Append(MoveX(o, 1, 1))
        .Append(MoveX(o, 3, 1))
        .PrependInterval(0.5f)
        .SetLoops(2);
    Frames(125);
    EXPECT_EQ(o.transform().position().x, 3.0f);
    // Now 0.02 s into the second loop, inside the prepended gap. No child plays there to write x,
    // so the 0 has to come from rewinding both tweens; undoing only the second would leave x at 1.
    Frames(1);
    EXPECT_EQ(o.transform().position().x, 0.0f) << "back at the start of the first tween";
    Frames(49);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, NestedSequencePlaysBackwardsInsideAYoyo) {
    GameObject& o = Spawn();
    // The inner timeline moves x from 0 to 2 at one unit per second, so x equals the inner time
    // and the positions below can be read as times.
    Sequence inner = tweens::NewSequence(engine).Append(MoveX(o, 1, 1)).Append(MoveX(o, 2, 1));
    Sequence outer =
        tweens::NewSequence(engine).AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Frames(125);
    EXPECT_EQ(o.transform().position().x, 2.0f);
    Frames(25); // 0.5 s back: the inner timeline at 1.5 s
    EXPECT_NEAR(o.transform().position().x, 1.5f, 1e-5f);
    engine.Step(0.3f);
    EXPECT_NEAR(o.transform().position().x, 1.2f, 1e-5f);
    // This step crosses back over the start of the second inner tween: the first one must win.
    engine.Step(0.3f);
    // Inner time 0.9 s lies in the first tween. If the second, rewound to its start, wrote last, x
    // would be 1.
    EXPECT_NEAR(o.transform().position().x, 0.9f, 1e-5f);
    // The 3.6 s played so far and these 1.4 s make 5 s, twice the outer duration. The last half
    // second is the gap, where x stays at 0.
    Frames(70);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedLoopingSequencePlayedBackwardsRestoresEachLoopAndRunsNoCallback) {
    GameObject& a = Spawn("a");
    GameObject& b = Spawn("b");
    int callbacks = 0;
    int completions = 0;
    // Inner: a 0 -> 1, then b 0 -> 1, a quarter second each, with a callback between; twice.
    // Outer: the inner sequence there and back.
    Sequence inner = tweens::NewSequence(engine)
                         .Append(MoveX(a, 1, 0.25f).OnComplete([&] { ++completions; }))
                         .Append(MoveX(b, 1, 0.25f))
                         .InsertCallback(0.25f, [&] { ++callbacks; })
                         .SetLoops(2);
    Sequence outer = tweens::NewSequence(engine).Append(inner).SetLoops(2, LoopType::Yoyo);
    Frames(50);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(a.transform().position().x, 1.0f);
    EXPECT_EQ(b.transform().position().x, 1.0f);
    // 1 s less 0.3 s is 0.7 s of inner play, 0.2 s into the second loop: a is at 0.2 / 0.25 = 0.8
    // and b is back before its start.
    Frames(15); // back to the inner second loop at 0.2 s
    EXPECT_NEAR(a.transform().position().x, 0.8f, 1e-5f);
    EXPECT_EQ(b.transform().position().x, 0.0f);
    // At 0.48 s b is at (0.48 - 0.25) / 0.25 = 0.92. The second loop had started a from 0 again,
    // so crossing the boundary has to put a back to 1.
    Frames(11); // back across the inner loop boundary, to its first loop at 0.48 s
    EXPECT_EQ(a.transform().position().x, 1.0f) << "the first loop's state is restored, a at its end";
    EXPECT_NEAR(b.transform().position().x, 0.92f, 1e-5f);
    Frames(24);
    EXPECT_EQ(a.transform().position().x, 0.0f);
    EXPECT_EQ(b.transform().position().x, 0.0f);
    EXPECT_EQ(callbacks, 2) << "playing backwards never runs a callback";
    EXPECT_EQ(completions, 2) << "nor a completion";
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, DelayWaitsBeforeTheWholeTimelineAndItsChildrenObeyOnlyIt) {
    engine::LogCapture log;
    GameObject& o = Spawn();
    Tween second = MoveX(o, 3, 1);
    Sequence s = tweens::NewSequence(engine).Append(MoveX(o, 1, 1)).Append(second).SetDelay(0.5f);
    Frames(24);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(o.transform().position().x, 0.0f);
    // Both calls go to a child and must do no more than log a warning: the positions below are
    // those of a timeline that was left alone.
    second.Pause();
    second.Complete();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pause has no effect on a tween inside a sequence"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "completed by its sequence"));
    Frames(26);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FALSE(second.IsPlaying()) << "not reached yet";
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
    Frames(50);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-5f);
    Frames(25);
    EXPECT_EQ(o.transform().position().x, 3.0f);
}

// How a sequence half way through its first tween is stopped.
struct SequenceStopCase {
    const char* name;
    void (*stop)(const Sequence&);
    float x;
    std::vector<std::string> events;
    // Whether the first child is still active after the stop. Complete leaves it so because the
    // test switches auto-kill off; both forms of Kill end it together with the sequence.
    bool childActive;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const SequenceStopCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceStops : public SequenceTest, public ::testing::WithParamInterface<SequenceStopCase> {};

TEST_P(SequenceStops, CompletingPlaysTheRestAtOnceAndKillingStopsEverything) {
    const SequenceStopCase& c = GetParam();
    GameObject& o = Spawn();
    Tween first = MoveX(o, 1, 1).OnComplete(Note("first")).OnKill(Note("first killed"));
    Tween second = MoveX(o, 3, 1).OnComplete(Note("second"));
    Sequence s = tweens::NewSequence(engine)
                     .Append(first)
                     .AppendCallback(Note("between"))
                     .Append(second)
                     .SetAutoKill(false)
                     .OnComplete(Note("sequence"))
                     .OnKill(Note("sequence killed"));
    // After 0.5 s the first tween is at x 0.5, and its completion, the callback and the second
    // tween are still to come.
    Frames(25);
    c.stop(s);
    std::vector<std::string> names;
    for (const auto& e : events) {
        names.push_back(e.first);
    }
    EXPECT_EQ(names, c.events);
    EXPECT_EQ(o.transform().position().x, c.x);
    EXPECT_EQ(first.IsActive(), c.childActive);
    // Two seconds would be enough to play the rest of the timeline, so an unchanged x shows that
    // nothing goes on.
    Frames(100);
    EXPECT_EQ(o.transform().position().x, c.x);
}

// In both completing cases the skipped callbacks run in timeline order and x jumps to 3.
// Kill(true) then adds the kill callbacks, child before sequence, while a plain Kill leaves x at
// 0.5 and runs no completion. The second tween has no kill callback, so it is missing from the
// lists.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceStops,
    ::testing::Values(
        SequenceStopCase{"Complete",
                         [](const Sequence& s) { s.Complete(); },
                         3,
                         {"first", "between", "second", "sequence"},
                         true},
        SequenceStopCase{
            "Kill", [](const Sequence& s) { s.Kill(); }, 0.5f, {"first killed", "sequence killed"}, false},
        SequenceStopCase{"KillCompleting",
                         [](const Sequence& s) { s.Kill(true); },
                         3,
                         {"first", "between", "second", "sequence", "first killed", "sequence killed"},
                         false}),
    [](const ::testing::TestParamInfo<SequenceStopCase>& p) { return std::string(p.param.name); });

TEST_F(SequenceTest, TimelineRefusesWhatCannotGoInAndIsFixedOnceItPlays) {
    engine::LogCapture log;
    GameObject& o = Spawn();
    Tween shared = MoveX(o, 1, 1);
    Sequence s = tweens::NewSequence(engine).Append(shared);
    tweens::NewSequence(engine).Append(shared);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already in a sequence"));
    s.Append(s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot contain itself"));
    // An empty handle here and a tween of another engine below give the same warning, hence the
    // running count.
    s.Append(Tween());
    EXPECT_EQ(log.Count("only an active tween of the same engine"), 1);
    engine::Engine elsewhere;
    s.Append(MoveX(elsewhere.activeScene().CreateObject("far"), 1, 1));
    EXPECT_EQ(log.Count("only an active tween of the same engine"), 2);

    // A nested sequence is fixed when placed, so no cycle can be built through nesting.
    Sequence inner = tweens::NewSequence(engine).Append(MoveX(Spawn("i"), 1, 0.5f));
    s.Append(inner);
    inner.Append(s).AppendInterval(5);
    EXPECT_EQ(log.Count("a sequence is fixed once it plays or sits inside another"), 2);
    // 1 s of the shared tween plus 0.5 s of the inner sequence; the refused items, the 5 s
    // interval among them, add no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    // One frame is enough for the sequence to count as playing, so the three calls below bring the
    // count from 2 to 5.
    Frames(1);
    s.Append(MoveX(Spawn("late"), 1, 1)).AppendCallback([] {}).PrependInterval(1);
    EXPECT_EQ(log.Count("a sequence is fixed once it plays or sits inside another"), 5);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
}

TEST_F(SequenceTest, ChildrenCannotLoopForeverOrStartOnTheirOwn) {
    engine::LogCapture log;
    GameObject& o = Spawn();
    GameObject& p = Spawn("p");
    Tween started = MoveX(p, 2, 0.5f);
    Frames(1);
    // An endless child would leave the timeline without a finite length, so it is cut to a single
    // play of 0.5 s that ends at x 2.
    Tween forever = MoveX(o, 2, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Sequence s = tweens::NewSequence(engine).Append(forever).Append(started);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot loop forever; it plays once"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "started playing cannot be added"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(25);
    EXPECT_EQ(o.transform().position().x, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTheStartAndSequencesOfCallbacksOnlyRunOnTheFirstStep) {
    int ran = 0;
    tweens::NewSequence(engine)
        .AppendCallback(Note("first"))
        .AppendCallback(Note("second"))
        .InsertCallback(0, [&] { ++ran; })
        .OnComplete(Note("done"));
    // With time standing still the sequence stays at 0 s, which is also its whole length. The
    // first step must still run the callbacks and complete it, and the two steps after it must add
    // nothing.
    engine.time().timeScale = 0;
    Frames(3);
    EXPECT_EQ(ran, 1) << "a step with no time passing does not run it again";
    const std::vector<std::pair<std::string, long long>> expected = {
        {"first", 1}, {"second", 1}, {"done", 1}};
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, DelayedCallRunsOnceWhenItsTimeHasPassed) {
    Tween call = tweens::DelayedCall(engine, 1, Note("call"));
    Frames(49);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(call.IsPlaying());
    // Goes nine frames past the call in frame 50, so a repeated run would be logged as well.
    Frames(10);
    const std::vector<std::pair<std::string, long long>> expected = {{"call", 50}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(call.IsActive());

    Tween cancelled = tweens::DelayedCall(engine, 0.5f, Note("cancelled"));
    Tween hurried = tweens::DelayedCall(engine, 5, Note("hurried"));
    Frames(10);
    // Killing drops the action, completing runs it at once. The frames below pass the 0.5 s of the
    // first call but reach only 2.2 s of the second's 5 s, so "hurried" can only come from
    // Complete.
    cancelled.Kill();
    hurried.Complete();
    Frames(100);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back().first, "hurried");

    engine::LogCapture log;
    // With no action there is nothing to schedule, so the returned handle is inactive from the
    // start.
    EXPECT_FALSE(tweens::DelayedCall(engine, 1, nullptr).IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DelayedCall was given no action"));
}

} // namespace
