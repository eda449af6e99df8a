/*
 * Tests coroutines that a component starts and the engine's frame step resumes. StartRoutine runs
 * a body at once up to its first wait, and later calls of Step or StepFrames continue it when that
 * wait is over. Time advances by the delta handed to those calls, so waits can be checked as exact
 * frame counts. The tests then end routines in different ways: by handle, from inside, through the
 * component, and by deactivating or destroying an object. Logs and counters show which lines ran
 * and on which frame.
 */
#include "engine/core/Engine.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Routine;

struct Host : engine::Component {
    std::vector<std::string> log;
};

class Routines : public ::testing::Test {
protected:
    // The declaration order is needed: object is initialised from engine, and host from object.
    engine::Engine engine;
    engine::GameObject& object = engine.activeScene().CreateObject("host");
    Host& host = object.AddComponent<Host>();
    long long frame() const { return engine.time().frameCount; }
};

TEST_F(Routines, StartRunsTheBodyAtOnceUpToTheFirstWait) {
    auto body = [](Host& h) -> Routine {
        h.log.push_back("start");
        co_await engine::WaitForNextFrame{};
        h.log.push_back("after");
    };
    auto handle = host.StartRoutine(body(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step(0.1f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"start", "after"}));
    EXPECT_FALSE(handle.IsRunning());
}

// One wait and the frame on which it must end. The body receives a flag by reference and sets it
// once the wait is over, so the flag must outlive the routine.
struct WaitCase {
    const char* name;
    float timeScale;
    float delta;
    int expectedFrames; // frames after the start until the body continues
    std::function<Routine(Host&, bool&)> body;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumesOnTheExpectedFrame) {
    const WaitCase& wc = GetParam();
    engine::Engine engine;
    auto& host = engine.activeScene().CreateObject("h").AddComponent<Host>();
    engine.time().timeScale = wc.timeScale;
    bool done = false;
    host.StartRoutine(wc.body(host, done));
    int frames = 0;
    // The limit turns a wait that never ends into a failed comparison instead of a hanging test.
    while (!done && frames < 1000) {
        engine.Step(wc.delta);
        ++frames;
    }
    EXPECT_EQ(frames, wc.expectedFrames);
}

// Free coroutines keep their by-value parameters in their own frame, so the lambdas in the case
// table may return before the wait is over without leaving s dangling.
Routine WaitSeconds(double s, bool& done) {
    co_await engine::WaitForSeconds{s};
    done = true;
}
Routine WaitReal(double s, bool& done) {
    co_await engine::WaitForSecondsRealtime{s};
    done = true;
}
Routine WaitTrue(bool& done) {
    co_await engine::WaitUntil{[] {
        return true;
    }};
    done = true;
}
Routine WaitFalseWhile(bool& done) {
    co_await engine::WaitWhile{[] {
        return false;
    }};
    done = true;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineWaits,
                         ::testing::Values(WaitCase{"seconds", 1.0f, 0.1f, 10,
                                                    [](Host&, bool& d) {
                                                        return WaitSeconds(1.0, d);
                                                    }},
                                           WaitCase{"secondsFixedStep", 1.0f, 0.02f, 50,
                                                    [](Host&, bool& d) {
                                                        // In binary, 0.02f is slightly below 0.02, so fifty
                                                        // exact additions would give about 0.99999998. The
                                                        // case demands that the wait still ends on frame 50
                                                        // and not on 51.
                                                        return WaitSeconds(1.0, d);
                                                    }},
                                           WaitCase{"zeroSecondsStillAFrame", 1.0f, 0.1f, 1,
                                                    [](Host&, bool& d) {
                                                        // A wait that is already over must still give up the
                                                        // rest of the current frame, so the body continues
                                                        // on frame 1 and not during the start.
                                                        return WaitSeconds(0.0, d);
                                                    }},
                                           WaitCase{"halfSpeedDoublesFrames", 0.5f, 0.1f, 20,
                                                    [](Host&, bool& d) {
                                                        // Each step of 0.1 counts as 0.1 * 0.5 = 0.05 scaled
                                                        // seconds, and 1.0 / 0.05 = 20 frames.
                                                        return WaitSeconds(1.0, d);
                                                    }},
                                           WaitCase{"realTimeIgnoresScale", 0.0f, 0.1f, 10,
                                                    [](Host&, bool& d) {
                                                        // With a scale of 0 scaled time stands still; the
                                                        // wait ends after ten steps because it counts the
                                                        // unscaled 0.1.
                                                        return WaitReal(1.0, d);
                                                    }},
                                           WaitCase{"conditionAlreadyTrueWaitsAFrame", 1.0f, 0.1f, 1,
                                                    [](Host&, bool& d) {
                                                        return WaitTrue(d);
                                                    }},
                                           WaitCase{"whileFalseWaitsAFrame", 1.0f, 0.1f, 1,
                                                    [](Host&, bool& d) {
                                                        return WaitFalseWhile(d);
                                                    }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Routines, ScaledWaitNeverEndsWhileTimeIsStopped) {
    bool done = false;
    engine.time().timeScale = 0;
    host.StartRoutine(WaitSeconds(0.5, done));
    // Ten seconds of unscaled time pass here, but none of it may count towards the half second.
    engine.StepFrames(100, 0.1f);
    EXPECT_FALSE(done);
    engine.time().timeScale = 1;
    // Five steps of 0.1 make up the whole 0.5, so nothing was gained or lost while time was
    // stopped.
    engine.StepFrames(5, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(Routines, ConditionIsTestedOncePerFrame) {
    int tests = 0;
    bool open = false;
    // Captures live in the lambda object and not in the coroutine's frame. The lambda is therefore
    // a named local that outlives every resume; a temporary would leave the body with dangling
    // captures.
    auto body = [&]() -> Routine {
        co_await engine::WaitUntil{[&] {
            ++tests;
            return open;
        }};
        host.log.push_back("through");
    };
    host.StartRoutine(body());
    engine.StepFrames(3, 0.1f);
    // Three steps give three tests, so starting the routine does not test the condition by itself.
    EXPECT_EQ(tests, 3);
    open = true;
    engine.Step(0.1f);
    // The fourth test succeeds and the body continues within that same step.
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(host.log, (std::vector<std::string>{"through"}));
}

// The start is on frame 0. "other" waits twice and ends on 2, and its waiter continues on 3.
// "nested" starts there, ends on 4, and the parent continues on 5. "instant" has no wait, so it
// and the parent's last line both fall on frame 5.
TEST_F(Routines, WaitingForAnotherRoutineAndNestedRoutines) {
    // The name is taken by value so that it lives in the coroutine's frame across the waits.
    auto child = [&](std::string name, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await engine::WaitForNextFrame{};
        }
        host.log.push_back(name + " done @" + std::to_string(frame()));
    };
    auto parent = [&]() -> Routine {
        // This child is a routine in its own right, and the parent waits on its handle; the
        // children below are awaited directly and run as part of the parent.
        auto other = host.StartRoutine(child("other", 2));
        co_await other;
        host.log.push_back("after other @" + std::to_string(frame()));
        co_await child("nested", 1);
        host.log.push_back("after nested @" + std::to_string(frame()));
        co_await child("instant", 0); // ends during the start: no wait
        host.log.push_back("after instant @" + std::to_string(frame()));
    };
    host.StartRoutine(parent());
    engine.StepFrames(6, 0.1f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"other done @2", "after other @3", "nested done @4",
                                                  "after nested @5", "instant done @5", "after instant @5"}));
}

TEST_F(Routines, StoppedRoutineNeverResumesAndItsLocalsAreReleased) {
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    auto body = [&](std::shared_ptr<int> held) -> Routine {
        co_await engine::WaitForSeconds{1};
        host.log.push_back("must not run");
        (void)held;
    };
    // Moving the token leaves the routine's parameter as its only owner, so the weak pointer tells
    // whether the coroutine's frame still exists.
    auto handle = host.StartRoutine(body(std::move(token)));
    engine.Step(0.1f);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    // Checked before any further step: stopping must release the locals at once, not on the next
    // frame.
    EXPECT_TRUE(watch.expired());
    // Two seconds pass, well beyond the one second wait, so a routine that was still alive would
    // have logged.
    engine.StepFrames(20, 0.1f);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextWait) {
    // Captured by reference and filled when StartRoutine returns. The body first reads it after a
    // wait, by which time it is set.
    engine::RoutineHandle self;
    auto body = [&]() -> Routine {
        host.log.push_back("a");
        co_await engine::WaitForNextFrame{};
        host.StopRoutine(self);
        host.log.push_back("b"); // runs: stopping takes effect at the wait
        co_await engine::WaitForNextFrame{};
        host.log.push_back("c");
    };
    self = host.StartRoutine(body());
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, StoppingParentStopsNestedChild) {
    auto child = [&]() -> Routine {
        co_await engine::WaitForSeconds{1};
        host.log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        host.log.push_back("parent end");
    };
    auto handle = host.StartRoutine(parent());
    engine.Step(0.1f);
    // The child was never started on the host by itself, so it can end only along with the parent
    // that awaits it.
    host.StopAllRoutines();
    engine.StepFrames(20, 0.1f);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DeactivationAndDestructionStopEveryRoutineOfTheObject) {
    int ticks = 0;
    // Each call of loop makes a separate coroutine, and both add to the same counter.
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await engine::WaitForNextFrame{};
        }
    };
    host.StartRoutine(loop());
    host.StartRoutine(loop());
    engine.Step(0.1f);
    // Two routines tick once each at their start and once each in the step.
    EXPECT_EQ(ticks, 4);
    object.SetActive(false);
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(ticks, 4);
    object.SetActive(true); // routines do not come back
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(ticks, 4);

    engine::LogCapture log;
    object.SetActive(false);
    // A start on an inactive object is refused with a warning and gives a handle that is not
    // running.
    EXPECT_FALSE(host.StartRoutine(loop()).IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
    object.SetActive(true);

    host.StartRoutine(loop());
    // One more than the 4 from before, which also shows that the refused start never ran its body.
    EXPECT_EQ(ticks, 5);
    engine.Destroy(object);
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(ticks, 6); // the frame of destruction still resumed it once
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Routines, RoutineThatDestroysItsOwnerStopsCleanly) {
    auto body = [&]() -> Routine {
        co_await engine::WaitForNextFrame{};
        // Destroying the owner does not cut the body short here; it runs on to the next wait and
        // must not be resumed from there.
        engine.Destroy(object);
        co_await engine::WaitForNextFrame{};
        ADD_FAILURE() << "resumed after its owner was destroyed";
    };
    host.StartRoutine(body());
    engine.StepFrames(4, 0.1f);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Unlike deactivating the object, disabling the component leaves its routines alone. The tick
// comes after the wait, so the start adds none and two steps give 2.
TEST_F(Routines, DisablingTheComponentAloneKeepsRoutinesRunning) {
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            co_await engine::WaitForNextFrame{};
            ++ticks;
        }
    };
    host.StartRoutine(loop());
    host.SetEnabled(false);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(ticks, 2);
}

} // namespace

namespace {

// A condition too large for std::function's small buffer lives on the heap; stopping the routine
// must free it exactly once.
TEST(RoutineConditions, LargeCapturesSurviveWaitsAndStops) {
    engine::Engine engine;
    auto& host = engine.activeScene().CreateObject("h").AddComponent<Host>();
    auto guard = std::make_shared<int>(7);
    // All zeros, so the first condition stays false and both routines are still waiting when they
    // are ended.
    std::array<double, 8> ballast{};
    int checks = 0;
    auto body = [&](std::shared_ptr<int> held) -> engine::Routine {
        // The condition holds its own copy of the pointer besides the one in the coroutine's
        // parameter, so both have to be released.
        co_await engine::WaitUntil{[held, ballast, &checks] {
            ++checks;
            return ballast[0] > 1.0 && *held == 0;
        }};
        co_await engine::WaitWhile{[held, ballast] {
            return ballast[1] < 1.0 && *held == 7;
        }};
    };
    auto first = host.StartRoutine(body(guard));
    auto second = host.StartRoutine(body(guard));
    engine.StepFrames(3, 0.1f);
    // Two routines, each tested once in each of three frames.
    EXPECT_EQ(checks, 6);
    // One routine ends by its handle and the other by the destruction of its owner, so both ways
    // of releasing a condition are covered.
    host.StopRoutine(first);
    engine.Destroy(host.gameObject());
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(second.IsRunning());
    // Only the local guard is left, so every copy held by frames and conditions has been released.
    EXPECT_EQ(guard.use_count(), 1);
}

// Keeps its routine's state, and the routine's own handle, in its fields.
struct Sentry : engine::Component {
    engine::RoutineHandle patrol;
    int rounds = 0;
    bool handleRunningAtFirstLine = false;

    Routine Patrol(int stopAfter) {
        // The body's first line runs before StartRoutine has returned, so the caller's handle
        // cannot be used yet; awaiting ThisRoutine supplies it from inside.
        patrol = co_await engine::ThisRoutine{};
        handleRunningAtFirstLine = patrol.IsRunning();
        for (;;) {
            // Stopping does not leave the loop; the routine ends at the wait below, so rounds
            // stays at stopAfter.
            if (++rounds == stopAfter) {
                StopRoutine(patrol);
            }
            co_await engine::WaitForNextFrame{};
        }
    }
    Routine Count() {
        for (;;) {
            ++rounds;
            co_await engine::WaitForNextFrame{};
        }
    }
};

TEST_F(Routines, ARoutineReachesItsOwnHandleFromItsFirstLineAndStopsItselfThroughIt) {
    auto& sentry = object.AddComponent<Sentry>();
    engine::RoutineHandle started = sentry.StartRoutine(sentry.Patrol(1));
    EXPECT_TRUE(sentry.handleRunningAtFirstLine);
    // Equal states mean that both handles refer to the same routine.
    EXPECT_EQ(sentry.patrol.state(), started.state());
    EXPECT_FALSE(started.IsRunning()); // stopped in its first run, at its first wait
    EXPECT_EQ(sentry.rounds, 1);

    sentry.rounds = 0;
    started = sentry.StartRoutine(sentry.Patrol(3));
    engine.StepFrames(5, 0.1f);
    // Round 1 runs at the start and rounds 2 and 3 in the first two steps; the remaining three
    // steps must add nothing.
    EXPECT_EQ(sentry.rounds, 3);
    EXPECT_FALSE(started.IsRunning());
    EXPECT_FALSE(sentry.patrol.IsRunning());
}

// The body uses the sentry's fields while the host is the one that started it. It must end with
// the sentry, since resuming it later would touch a destroyed component.
TEST_F(Routines, AMemberRoutineEndsWithItsObjectEvenWhenAnotherComponentStartedIt) {
    auto& sentryObject = engine.activeScene().CreateObject("sentry");
    auto& sentry = sentryObject.AddComponent<Sentry>();
    engine::RoutineHandle counting = host.StartRoutine(sentry.Count());
    engine.StepFrames(2, 0.1f);
    // One round at the start and one in each of the two steps.
    EXPECT_EQ(sentry.rounds, 3);
    engine.Destroy(sentryObject);
    engine.StepFrames(3, 0.1f); // never resumed on the freed sentry (ASan)
    EXPECT_FALSE(counting.IsRunning());
    // The host is still active, so the routine ended because of the sentry and not because its
    // starter went away.
    EXPECT_TRUE(host.isActiveAndEnabled());
}

} // namespace
