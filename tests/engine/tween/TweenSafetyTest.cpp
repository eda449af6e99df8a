// Lifetime and re-entrancy: targets that die, callbacks that kill or start tweens, handles
// that outlive their tween or engine, capacity and the kill helpers.

#include "TweenTestSupport.h"

#include <memory>

namespace {

using namespace tween_test;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
namespace tweens = engine::tweens;

// Counts every callback of one tween.
struct Calls {
    int updates = 0;
    int completions = 0;
    int kills = 0;
    // Takes any handle type whose setters chain. The callbacks capture this, so the Calls object
    // must stay where it is for as long as the tween can call back.
    template <class Handle> void Watch(const Handle& t) {
        t.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completions; }).OnKill([this] { ++kills; });
    }
};

// How a target can go away in the middle of its tween.
struct DeathCase {
    const char* name;
    // Receives the engine, object and component so that each row can choose what dies. It also
    // steps a frame itself where the destruction is deferred.
    void (*destroy)(engine::Engine& engine, GameObject& object, Values& values);
    bool valueTween; // the tween animates `values` (lifetime target: the component)
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetDeath : public TweenTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TargetDeath, KillsTheTweenWithoutCallbacksAndNeverTouchesTheTarget) {
    const DeathCase& c = GetParam();
    GameObject& o = Spawn("doomed");
    Values& values = o.AddComponent<Values>();
    Calls calls;
    Tween t = c.valueTween ? Number(values, 10, 1) : tweens::Move(o.transform(), {10, 0, 0}, 1);
    // KillWith adds a second lifetime. The component-only row leaves the object and its transform
    // alive, so there the probe can end only through this tie.
    Tween probe = tweens::Scale(o.transform(), 2.0f, 1).KillWith(values);
    calls.Watch(t);
    Frames(10);
    c.destroy(engine, o, values);
    // A deferred destruction lets the tween move once more in that frame, while the target lives.
    const int updatesBefore = calls.updates;
    EXPECT_FALSE(probe.IsActive()) << "reads as killed as soon as the target is gone";
    Frames(60); // ASan reports any write into the freed object or component here
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // The death of a target is silent: no update, no completion and not even the kill callback,
    // which an explicit Kill would run.
    EXPECT_EQ(calls.updates, updatesBefore);
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(calls.kills, 0);
    EXPECT_EQ(manager().ActiveCount(), 0);
    // Completing through a dead handle must stay without effect. Otherwise the completion callback
    // would run for a target that no longer exists.
    t.Kill(true);
    t.Complete();
    EXPECT_EQ(calls.completions, 0);
}

// Destroy takes effect at the end of a frame, so those rows step once before the checks.
// DestroyImmediate needs no step. Two rows end a transform tween and two a tween tied to the
// component.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TargetDeath,
    ::testing::Values(DeathCase{"ObjectDestroyedAtFrameEnd",
                                [](engine::Engine& e, GameObject& o, Values&) {
                                    e.Destroy(o);
                                    e.Step(kFrame);
                                },
                                false},
                      DeathCase{"ObjectDestroyedAtOnce",
                                [](engine::Engine& e, GameObject& o, Values&) { e.DestroyImmediate(o); },
                                false},
                      DeathCase{"ComponentDestroyed",
                                [](engine::Engine& e, GameObject&, Values& v) {
                                    e.Destroy(v);
                                    e.Step(kFrame);
                                },
                                true},
                      DeathCase{"ObjectOfComponentDestroyed",
                                [](engine::Engine& e, GameObject& o, Values&) { e.DestroyImmediate(o); },
                                true}),
    [](const ::testing::TestParamInfo<DeathCase>& p) { return std::string(p.param.name); });

// Destroys its object from a frame tick, half way through the object's tween.
class SelfDestruct : public engine::Component {
public:
    int framesLeft = 20;

protected:
    void OnFrame() override {
        // Counts down to 0 on the 20th tick, 0.4 s into a one-second tween. Testing for equality
        // means the destruction is requested once, even if further ticks follow.
        if (--framesLeft == 0) {
            engine().Destroy(gameObject());
        }
    }
};

TEST_F(TweenTest, TweensInsideASequenceDieWithTheirTargetAndTheRestPlaysOn) {
    GameObject& doomed = Spawn("doomed");
    doomed.AddComponent<SelfDestruct>();
    GameObject& survivor = Spawn("survivor");
    Calls doomedCalls;
    Tween doomedMove = tweens::Move(doomed.transform(), {5, 0, 0}, 1);
    doomedCalls.Watch(doomedMove);
    bool sequenceDone = false;
    // Join plays the survivor's move alongside the doomed one. Losing one child must neither stop
    // the sequence nor keep it from completing.
    tweens::NewSequence(engine)
        .Append(doomedMove)
        .Join(tweens::Move(survivor.transform(), {0, 5, 0}, 1))
        .OnComplete([&] { sequenceDone = true; });
    // 60 frames are 1.2 s, past the sequence's one second, so both its completion and the
    // survivor's final position can be checked.
    Frames(60);
    EXPECT_EQ(doomedCalls.completions, 0);
    EXPECT_EQ(doomedCalls.kills, 0);
    EXPECT_TRUE(sequenceDone);
    EXPECT_EQ(survivor.transform().position(), glm::vec3(0, 5, 0));
}

TEST_F(TweenTest, KillWithTiesATweenToAnotherObject) {
    GameObject& owner = Spawn("owner");
    Values& v = owner.AddComponent<Values>();
    int calls = 0;
    // The call is started on the engine alone, so nothing but KillWith links it to the component.
    // Destroying the owner takes the component with it and cancels the call.
    Tween call = tweens::DelayedCall(engine, 1, [&] { ++calls; }).KillWith(v);
    Frames(10);
    engine.Destroy(owner);
    // Runs to 1.4 s in total, past the moment the call was due, so a call that survived its owner
    // would show up in the count.
    Frames(60);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbackThatKillsAnotherTweenStopsItAtOnce) {
    Values& a = Spawn("a").AddComponent<Values>();
    Values& b = Spawn("b").AddComponent<Values>();
    // Declared ahead of the first tween so that its callback can capture the handle by reference.
    // The handle is filled in below, before any frame runs.
    Tween second;
    Calls secondCalls;
    // The first advances before the second in each frame; on its 10th step it kills the second.
    int steps = 0;
    Tween first = Number(a, 10, 1).OnUpdate([&] {
        if (++steps == 10) {
            second.Kill();
        }
    });
    second = Number(b, 10, 1);
    secondCalls.Watch(second);
    // The first tween steps earlier in each frame because it was created earlier. In frame 10 it
    // kills the second before that one's turn, which leaves 9 steps of 0.2 and a value of 1.8.
    Frames(10);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(secondCalls.updates, 9) << "not advanced in the frame it was killed";
    EXPECT_EQ(secondCalls.kills, 1);
    EXPECT_EQ(secondCalls.completions, 0);
    Frames(40);
    EXPECT_EQ(a.number, 10.0f);
    EXPECT_NEAR(b.number, 1.8f, 1e-4f);
}

TEST_F(TweenTest, CompletionCallbackThatCompletesAnotherRunsItsCompletionToo) {
    Values& a = Spawn("a").AddComponent<Values>();
    Values& b = Spawn("b").AddComponent<Values>();
    std::vector<std::string> order;
    Tween slow = Number(b, 10, 5).OnComplete([&] { order.push_back("slow"); });
    Number(a, 1, 0.5f).OnComplete([&] {
        order.push_back("fast");
        slow.Kill(true);
    });
    // Frame 25 is the end of the half-second tween, while the slow one still has 4.5 s to go.
    // Kill(true) jumps it to 10 and runs its completion from inside the other's callback, hence
    // fast, then slow.
    Frames(25);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(b.number, 10.0f);
    EXPECT_FALSE(slow.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    Values& v = Spawn().AddComponent<Values>();
    Calls killer;
    // The handle exists before the tween because the callback captures it by reference and uses it
    // to kill its own tween.
    Tween self;
    self = Number(v, 10, 1).OnUpdate([&] {
        ++killer.updates;
        if (killer.updates == 3) {
            self.Kill();
        }
    });
    self.OnKill([&] { ++killer.kills; });
    Frames(10);
    EXPECT_EQ(killer.updates, 3);
    EXPECT_EQ(killer.kills, 1);
    EXPECT_FALSE(self.IsActive());

    Values& w = Spawn().AddComponent<Values>();
    int completions = 0;
    Tween completer;
    // Complete is called from the tween's own update while it is advancing. Despite the endless
    // loops, it must end at the current loop's end value and report completion exactly once.
    completer = Number(w, 10, 1)
                    .OnUpdate([&] { completer.Complete(); })
                    .OnComplete([&] { ++completions; })
                    .SetLoops(-1);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completer.IsActive());
    EXPECT_EQ(w.number, 10.0f);
}

TEST_F(TweenTest, CallbackThatKillsItsTweenOnTheLastStepPreventsTheCompletion) {
    Values& v = Spawn().AddComponent<Values>();
    Calls tweenCalls;
    // 0.1 s is five frames, so the fifth update belongs to the step that would finish the tween. A
    // kill made there must win over the completion that was about to follow.
    Tween tween = Number(v, 10, 0.1f);
    tweenCalls.Watch(tween);
    // Replaces the update callback set by Watch. If both ran, each step would count twice and the
    // count would not stop at 5.
    tween.OnUpdate([&] {
        if (++tweenCalls.updates == 5) {
            tween.Kill();
        }
    });
    int actions = 0;
    int callUpdates = 0;
    Tween call;
    // Same timing for a delayed call: the update callback runs before the action, so a kill on the
    // fifth frame still cancels it.
    call = tweens::DelayedCall(engine, 0.1f, [&] { ++actions; }).OnUpdate([&] {
        if (++callUpdates == 5) {
            call.Kill();
        }
    });
    Frames(10);
    EXPECT_EQ(tweenCalls.updates, 5);
    EXPECT_EQ(tweenCalls.completions, 0);
    EXPECT_EQ(tweenCalls.kills, 1);
    EXPECT_EQ(callUpdates, 5);
    EXPECT_EQ(actions, 0) << "a delayed call killed on its last step does not run its action";
}

TEST_F(TweenTest, CallbackMayKillEveryTweenWhileTheyAdvance) {
    Values& v = Spawn().AddComponent<Values>();
    int othersUpdates = 0;
    // Runs in the very first step, ahead of the second tween, which was created later. The pass
    // must cope with every tween vanishing under it and must not advance the second one.
    Tween first = Number(v, 10, 1).OnUpdate([&] { manager().KillAll(); });
    Tween second = tweens::DelayedCall(engine, 1, [] {}).OnUpdate([&] { ++othersUpdates; });
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(othersUpdates, 0);
    // The freed slots come back clean: nothing of the killed tweens sticks to new ones.
    int freshUpdates = 0;
    // New tweens may take over the freed slots. Exactly 50 updates, one per frame, show that this
    // tween runs only its own callback, and KillAll is not triggered again.
    Tween fresh = Number(v, 5, 1).OnUpdate([&] { ++freshUpdates; });
    Tween plain = tweens::DelayedCall(engine, 0.5f, [] {});
    Frames(50);
    EXPECT_EQ(freshUpdates, 50);
    EXPECT_EQ(v.number, 5.0f);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackMayStartTweensAndReplaceItself) {
    Values& v = Spawn().AddComponent<Values>();
    std::vector<Tween> started;
    int ticks = 0;
    Tween t;
    t = Number(v, 10, 1).OnUpdate([&] {
        ++ticks;
        // Enough new tweens to move the storage while this callback runs.
        for (int i = 0; i < 300; ++i) {
            started.push_back(tweens::DelayedCall(engine, 0.1f, [] {}));
        }
        // The assignment happens while the old callback is still executing, so that callback has
        // to stay valid until it returns. The replacement takes over from the next step.
        t.OnUpdate([&] { ++ticks; }); // replaces the running callback
    });
    Frames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(started.front().IsActive());
    EXPECT_FLOAT_EQ(started.front().Elapsed(), 0.0f) << "a tween made during a pass first moves in the next";
    // Five more frames finish the 0.1 s calls, which did not move in the frame that made them.
    // Ticks reach 1 + 5 = 6, and only the original tween remains alive.
    Frames(5);
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(started.front().IsActive());
    EXPECT_EQ(manager().ActiveCount(), 1);
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
    Tween t;
    engine::Sequence s;
    {
        // The engine lives in an inner scope so that it is destroyed while both handles still
        // exist. Tearing it down must not complete the tween, or the FAIL in its callback would
        // trigger.
        auto local = std::make_unique<engine::Engine>();
        GameObject& o = local->activeScene().CreateObject("o");
        t = tweens::Move(o.transform(), {1, 0, 0}, 1).OnComplete([] { FAIL() << "never completes"; });
        s = tweens::NewSequence(*local).Append(tweens::Scale(o.transform(), 2.0f, 1));
        local->StepFrames(5, kFrame);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    t.Kill(true);
    t.Complete();
    // Setters on a dead handle do nothing but still return something to chain on, and appending a
    // dead tween to a dead sequence is just as harmless.
    t.SetEase(Ease::InBack).SetLoops(2);
    s.Append(t).AppendInterval(1);
    EXPECT_EQ(t.Elapsed(), 0.0f);
}

TEST_F(TweenTest, HandleOfAFreedTweenDoesNotReachTheTweenThatReusesItsSlot) {
    Values& v = Spawn().AddComponent<Values>();
    Tween old = Number(v, 1, 0.1f);
    Frames(10);
    // An ASSERT, since the rest proves nothing unless the first tween has ended and its slot can
    // be reused.
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Number(v, 5, 1);
    // The old handle must recognise that its tween is gone, even if a new one now occupies the
    // same slot. Otherwise these two calls would stop the fresh tween.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    Frames(50);
    EXPECT_EQ(v.number, 5.0f);
}

TEST_F(TweenTest, CapacityGrowsPastItsSettingAndSaysSoOnce) {
    engine::LogCapture log;
    manager().SetCapacity(300, 2);
    EXPECT_EQ(manager().tweenCapacity(), 300);
    std::vector<Tween> calls;
    for (int i = 0; i < 300; ++i) {
        calls.push_back(tweens::DelayedCall(engine, 1, [] {}));
    }
    // Exactly 300 tweens still fit the setting. The warning belongs to the 301st, which the next
    // loop creates.
    EXPECT_FALSE(log.Contains("alive at once"));
    for (int i = 0; i < 200; ++i) {
        calls.push_back(tweens::DelayedCall(engine, 1, [] {}));
    }
    std::vector<engine::Sequence> sequences;
    for (int i = 0; i < 3; ++i) {
        sequences.push_back(tweens::NewSequence(engine));
    }
    EXPECT_EQ(log.Count("more than 300 tweens alive at once"), 1);
    EXPECT_EQ(log.Count("more than 2 sequences alive at once"), 1);
    // 300 + 200 calls and 3 sequences: sequences count as active tweens too, although they have a
    // capacity setting of their own.
    EXPECT_EQ(manager().ActiveCount(), 503);
    Frames(50);
    for (const Tween& c : calls) {
        EXPECT_FALSE(c.IsActive());
    }
    // 400 live calls exceed the setting of 300 a second time, yet the count of warnings stays at
    // 2, one for tweens and one for sequences.
    for (int i = 0; i < 400; ++i) {
        calls.push_back(tweens::DelayedCall(engine, 1, [] {}));
    }
    EXPECT_EQ(log.Count("alive at once"), 2) << "only the first growth is reported";
    EXPECT_EQ(manager().ActiveCount(), 400) << "the empty sequences ended on their first step";

    // A negative capacity is refused with a warning, and the earlier setting of 300 stays in
    // force.
    manager().SetCapacity(-1, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "capacity of -1 tweens"));
    EXPECT_EQ(manager().tweenCapacity(), 300);
}

TEST_F(TweenTest, KillHelpersKillOnlyWhatTheyMatch) {
    GameObject& a = Spawn("a");
    GameObject& b = Spawn("b");
    Calls aCalls;
    Tween aMove = tweens::Move(a.transform(), {1, 0, 0}, 1);
    Tween aScale = tweens::Scale(a.transform(), 2.0f, 1).SetId(7);
    // Targets object a but plays inside a sequence that also moves b, so the kill below has to
    // reach into the sequence without ending it.
    Tween aInSequence = tweens::MoveLocal(a.transform(), {0, 1, 0}, 1);
    engine::Sequence sequence =
        tweens::NewSequence(engine).Append(tweens::Move(b.transform(), {0, 0, 1}, 1)).Append(aInSequence);
    Tween bMove = tweens::Scale(b.transform(), 3.0f, 1).SetId(7);
    Tween tied = tweens::DelayedCall(engine, 1, [] {}).KillWith(a);
    aCalls.Watch(aMove);
    Frames(5);

    // The four are the move, the scale, the move inside the sequence and the call tied to a by
    // KillWith. Passing true completes them first, which the completion count confirms for the
    // move.
    EXPECT_EQ(manager().KillTweensOf(a, true), 4);
    EXPECT_EQ(aCalls.completions, 1) << "asked to complete";
    EXPECT_FALSE(aMove.IsActive());
    EXPECT_FALSE(aScale.IsActive());
    EXPECT_FALSE(aInSequence.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_TRUE(sequence.IsActive()) << "the sequence plays on without its killed child";
    EXPECT_TRUE(bMove.IsActive());

    // Both scales carry id 7, but the one on a is already dead, so only b's is counted. Repeating
    // the call finds nothing.
    EXPECT_EQ(manager().KillTweensWithId(7), 1);
    EXPECT_FALSE(bMove.IsActive());
    EXPECT_EQ(manager().KillTweensWithId(7), 0);

    engine::LogCapture log;
    EXPECT_EQ(manager().KillTweensOf(engine::Ref<engine::Object>()), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "KillTweensOf was given no object"));

    // Only the sequence is left at the top level. Its remaining child, the move of b, goes with it
    // and is not counted separately.
    EXPECT_EQ(manager().KillAll(), 1);
    EXPECT_EQ(manager().ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksAndDelayedCallsGivenAnOwnerAreSkippedAndDroppedOnceItIsDestroyed) {
    using Callback = std::function<void()>;
    struct Case {
        const char* name;
        std::function<engine::TweenRef(Values& value, Values& owner, Callback)> start;
        bool valuePlaysOn; // the tween itself goes on without the owner
    };
    const Case cases[] = {
        {"completion",
         [this](Values& v, Values& owner, Callback c) {
             return Number(v, 1, 0.5f).SetAutoKill(false).OnComplete(std::move(c), owner);
         },
         true},
        {"step",
         [this](Values& v, Values& owner, Callback c) {
             return Number(v, 1, 0.5f).SetAutoKill(false).OnUpdate(std::move(c), owner);
         },
         true},
        {"kill",
         [this](Values& v, Values& owner, Callback c) {
             return Number(v, 1, 0.5f).OnKill(std::move(c), owner);
         },
         true},
        {"delayed call",
         [](Values&, Values& owner, Callback c) {
             return engine::tweens::DelayedCall(owner, 0.5f, std::move(c));
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool ownerDies : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ownerDies ? ", owner destroyed" : ", owner alive"));
            auto& value = Spawn("value").AddComponent<Values>();
            engine::GameObject& ownerObject = Spawn("owner");
            auto& owner = ownerObject.AddComponent<Values>();
            int calls = 0;
            auto captured = std::make_shared<int>(0);
            std::weak_ptr<int> watch = captured;
            engine::TweenRef tween = c.start(value, owner, [&calls, captured] { ++calls; });
            captured.reset();
            if (ownerDies) {
                engine.DestroyImmediate(ownerObject); // before any frame: not one callback with it alive
            }
            Frames(40); // 0.8 s: past the end; the two kept alive are not killed yet
            if (ownerDies) {
                EXPECT_TRUE(watch.expired());
                EXPECT_FLOAT_EQ(value.number, c.valuePlaysOn ? 1.0f : 0.0f);
            }
            tween.Kill();
            Frames(1);
            EXPECT_EQ(calls > 0, !ownerDies);
        }
    }
}

} // namespace
