/*
 * Provokes misuse of the engine and checks that each case is reported once and then handled
 * without damage. The fixture swaps in an assert handler that stores messages instead of stopping,
 * so the code after the assert runs and can be observed. Components carry out the misuse from
 * inside a frame or while being destroyed. The death test leaves the default handler in place and
 * expects the process to end.
 */
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The engine's programmer errors: each is asserted in debug and sanitizer builds, and the code
// after the assert takes a safe path (what release builds do).

namespace {

// Global because the assert handler is a plain function and has no fixture to reach. SetUp empties
// it, so failures do not carry over between tests.
std::vector<std::string> g_failures;

void Record(const engine::AssertFailure& failure) {
    g_failures.emplace_back(failure.message);
}

// Runs `onFrame` from its frame moment, once.
class Misbehaving : public engine::Component {
public:
    std::function<void(Misbehaving&)> onFrame;
    void OnFrame() override {
        // The callback is taken out before it runs, so a later or nested frame finds it empty and
        // does nothing.
        if (auto call = std::exchange(onFrame, nullptr)) {
            call(*this);
        }
    }
};

// Destroying it makes another like it and destroys that too, for more generations than one
// frame's destroy rounds follow.
class Breeder : public engine::Component {
public:
    // Enough to outlast the first two frames' destroy rounds, yet finite, so the chain does end.
    int generationsLeft = 40;
    void OnDestroyed() override {
        if (generationsLeft == 0) {
            return;
        }
        // Made and destroyed while the engine is still emptying its destroy queue, so each round
        // leaves work for another.
        engine::GameObject& next = engine().activeScene().CreateObject("next");
        next.AddComponent<Breeder>().generationsLeft = generationsLeft - 1;
        engine().Destroy(next);
    }
};

class ProgrammerErrors : public ::testing::Test {
protected:
    void SetUp() override {
        if (!WARDEN_ASSERTS_ENABLED) {
            GTEST_SKIP() << "asserts are compiled out in this build";
        }
        g_failures.clear();
        // The earlier handler is kept and put back in TearDown; otherwise the death test would
        // record its failure and carry on.
        _previous = engine::SetAssertHandler(&Record);
    }
    void TearDown() override { engine::SetAssertHandler(_previous); }

    engine::Engine engine;

private:
    engine::AssertHandler _previous = nullptr;
};

TEST_F(ProgrammerErrors, DestroyImmediateFromAComponentMomentIsReportedAndDeferred) {
    engine::GameObject& victim = engine.activeScene().CreateObject("victim");
    engine::Ref<engine::GameObject> ref(victim);
    bool aliveRightAfter = false;
    engine.activeScene().CreateObject("actor").AddComponent<Misbehaving>().onFrame = [&](Misbehaving&) {
        engine.DestroyImmediate(victim);
        // Sampled inside the callback: the victim must outlive the call and be gone only once the
        // step has ended.
        aliveRightAfter = static_cast<bool>(ref);
    };
    engine.Step(0.02f);
    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_NE(g_failures[0].find("DestroyImmediate"), std::string::npos);
    EXPECT_TRUE(aliveRightAfter);
    EXPECT_FALSE(ref);
}

TEST_F(ProgrammerErrors, DestroyImmediateOutsideTheWalkIsNoError) {
    // A complete frame first, to show that the engine no longer counts as walking the scene once
    // Step has returned.
    engine.Step(0.02f);
    engine::GameObject& victim = engine.activeScene().CreateObject("victim");
    engine::Ref<engine::GameObject> ref(victim);
    engine.DestroyImmediate(victim);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g_failures.empty());
}

TEST_F(ProgrammerErrors, StepFromInsideAFrameIsReportedAndIgnored) {
    engine.activeScene().CreateObject("actor").AddComponent<Misbehaving>().onFrame = [&](Misbehaving&) {
        engine.Step(0.02f);
    };
    engine.Step(0.02f);
    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_NE(g_failures[0].find("Step"), std::string::npos);
    // Only the outer step counts; the nested one returns before it advances time.
    EXPECT_EQ(engine.time().frameCount, 1);
}

TEST_F(ProgrammerErrors, DestructionThatNeverSettlesIsReportedAndTheFrameStillEnds) {
    engine::GameObject& first = engine.activeScene().CreateObject("first");
    first.AddComponent<Breeder>();
    engine.Destroy(first);
    engine.Step(0.02f);
    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_NE(g_failures[0].find("destroy queue"), std::string::npos);
    EXPECT_EQ(engine.time().frameCount, 1);
    // The rest waits for later frames, which settle it.
    engine.StepFrames(3, 0.02f);
    // One more report, not three: the chain overruns a single further frame and then runs out
    // within the remaining ones.
    EXPECT_EQ(g_failures.size(), 2u);
    EXPECT_EQ(engine.activeScene().roots().size(), 0u);
}

TEST(ProgrammerErrorsDeathTest, DestroyImmediateInsideAFrameStopsTheProgram) {
    if (!WARDEN_ASSERTS_ENABLED) {
        GTEST_SKIP() << "asserts are compiled out in this build";
    }
    // This style runs the test binary afresh for the child process instead of only forking, which
    // is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The engine is built inside the statement, so it lives only in the child process. The
    // expected text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(
        {
            engine::Engine engine;
            engine::GameObject& victim = engine.activeScene().CreateObject("victim");
            engine.activeScene().CreateObject("actor").AddComponent<Misbehaving>().onFrame =
                [&](Misbehaving&) {
                    engine.DestroyImmediate(victim);
                };
            engine.Step(0.02f);
        },
        "assertion failed: !isWalkingScene\\(\\) \\(DestroyImmediate was called while the engine walks the "
        "scene");
}

} // namespace
