/*
 * Checks how a character walks, turns and follows on a navigation mesh. A request such as MoveTo
 * or FollowTarget only starts a routine; the destination is set and arrival is noticed while the
 * engine steps, so the tests alternate requests with frames. Walking and following exclude each
 * other, and the later request wins, dropping the earlier one's callback. Turning is tracked
 * separately and may still be playing when a walk has ended. While the agent is disabled, new
 * requests are dropped and not queued.
 */
#include "game/prisoners/AIMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/TestLevels.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Heading in degrees about the vertical axis: 0 along +z, 90 along +x, -90 along -x, and close to
// either 180 or -180 along -z.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// A walker (navigation agent + AIMovement) on the shared two-floor level.
class AIMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogCapture quiet;
        // The mesh comes before the walker, so its agent has a surface to stand on as soon as it
        // is made.
        ASSERT_TRUE(engine.System<engine::NavigationSystem>().BuildNavMesh(level.geometry).ok());
        walker = &Spawn("Walker", {5.0f, 0.0f, 5.0f});
        agent = walker->agent();
        ASSERT_NE(agent, nullptr);
    }

    // The order matters: the position is set before the agent is added, so the agent starts there,
    // and AIMovement comes last, so the agent it hands out is already on the object.
    prison::AIMovement& Spawn(const std::string& name, const glm::vec3& at) {
        engine::GameObject& object = engine.activeScene().CreateObject(name);
        object.transform().SetPosition(at);
        engine::NavAgentDef def;
        def.speed = 3.5f;
        def.acceleration = 16.0f;
        def.stoppingDistance = 0.1f;
        def.radius = 0.35f;
        object.AddComponent<engine::NavAgent>(def);
        return object.AddComponent<prison::AIMovement>();
    }

    // Checks before each step and once more after the last, so a condition that already holds
    // costs no frame and one met by the final step still counts. At 60 frames a second, 5 seconds
    // is about 300 steps.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            engine.Step(kDt);
        }
        return done();
    }
    void Frames(int count) { engine.StepFrames(count, kDt); }
    glm::vec3 Position() const { return walker->transform().position(); }

    engine::Engine engine;
    engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    prison::AIMovement* walker = nullptr;
    engine::NavAgent* agent = nullptr;
};

// Even with a delay of 0 the destination waits for the next frame. The 30 frames after arrival are
// there to catch a callback that runs again or a walker that drifts on.
TEST_F(AIMovementTest, AWalkSetsItsDestinationOnALaterFrameAndReportsArrivalOnceStopped) {
    int arrivals = 0;
    walker->MoveTo(
        {10.0f, 0.0f, 5.0f}, [&] { ++arrivals; }, 0.0f);
    EXPECT_FALSE(agent->hasPath()) << "the destination is set at a later frame, not within the call";
    EXPECT_TRUE(walker->IsMovingRoutineRunning());
    Frames(1);
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(StepUntil([&] { return arrivals > 0; }, 5.0f));
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(glm::distance(Position(), agent->destination()), 0.2f);
    EXPECT_NEAR(Position().x, 10.0f, 0.2f);
    EXPECT_FALSE(walker->IsMovingRoutineRunning());
    Frames(30);
    EXPECT_EQ(arrivals, 1) << "the callback runs once";
    EXPECT_NEAR(Position().x, 10.0f, 0.25f) << "it stops where it arrived";
}

// The two checks stand on either side of the half second, at 0.4 s and 0.6 s. An empty callback is
// accepted.
TEST_F(AIMovementTest, TheDelayHoldsTheDestinationBackInScaledSeconds) {
    walker->MoveTo({10.0f, 0.0f, 5.0f}, {}, 0.5f);
    engine.StepSeconds(0.4, kDt);
    EXPECT_FALSE(agent->hasPath());
    engine.StepSeconds(0.2, kDt);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(AIMovementTest, ASecondWalkReplacesTheFirstAndOnlyItsCallbackRuns) {
    std::vector<std::string> arrivals;
    walker->MoveTo(
        {12.0f, 0.0f, 5.0f}, [&] { arrivals.push_back("first"); }, 0.0f);
    Frames(10);
    walker->MoveTo(
        {5.0f, 0.0f, 9.0f}, [&] { arrivals.push_back("second"); }, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return !arrivals.empty(); }, 6.0f));
    // Two more seconds after the second arrival. The first walk was 7 m at 3.5 m/s, about two
    // seconds, so its callback would have run by now if it were still alive.
    Frames(120);
    EXPECT_EQ(arrivals, std::vector<std::string>{"second"});
    EXPECT_NEAR(Position().z, 9.0f, 0.2f);
}

TEST_F(AIMovementTest, AWalkStopsAPlayingTurnWhereItIs) {
    const float startYaw = Yaw(walker->transform());
    walker->LookAtSmooth(walker->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f), 1.0f);
    Frames(15);
    ASSERT_TRUE(walker->IsTurning());
    walker->DisableMovement();
    walker->EnableMovement();
    walker->MoveTo(Position(), {}, 0.0f);
    EXPECT_FALSE(walker->IsTurning());
    const float stoppedYaw = Yaw(walker->transform());
    // The point lies along +x, a yaw of 90, and the turn was to last a second. After 15 frames, a
    // quarter of that, the heading has to be clearly past the start and clearly short of the end.
    EXPECT_GT(std::abs(stoppedYaw - startYaw), 5.0f);
    EXPECT_LT(std::abs(stoppedYaw - startYaw), 85.0f) << "the turn was stopped part way, not completed";
}

// The first turn still had most of its second to run. After 1.5 s both would be over, so a first
// turn left playing would have pulled the heading away from -90 and toward 90.
TEST_F(AIMovementTest, ANewTurnReplacesThePlayingOne) {
    walker->LookAtSmooth(Position() + glm::vec3(1.0f, 0.0f, 0.0f), 1.0f);
    Frames(10);
    walker->LookAtSmooth(Position() + glm::vec3(-1.0f, 0.0f, 0.0f), 0.2f);
    engine.StepSeconds(1.5, kDt);
    EXPECT_NEAR(Yaw(walker->transform()), -90.0f, 1.0f);
}

TEST_F(AIMovementTest, WalkAndLookTurnsTowardThePointAfterArrivalAndCallsBackAtOnce) {
    bool arrived = false;
    bool turningAtCallback = false;
    glm::vec3 arrivedAt{0.0f};
    walker->MoveToAndLookAt(
        {8.0f, 0.0f, 5.0f}, {8.0f, 0.0f, 0.0f},
        [&] {
            arrived = true;
            turningAtCallback = walker->IsTurning();
            // Kept because the walker may stop a little short of the goal, and the expected
            // heading has to be worked out from where it really stood.
            arrivedAt = Position();
        },
        0.0f);
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 5.0f));
    EXPECT_TRUE(turningAtCallback) << "the callback does not wait for the turn";
    engine.StepSeconds(0.2, kDt);
    EXPECT_FALSE(walker->IsTurning()) << "the turn lasts 0.15 s";
    const glm::vec3 toPoint = glm::vec3(8.0f, 0.0f, 0.0f) - arrivedAt;
    // The point is almost straight along -z, where the yaw jumps between 180 and -180. Comparing
    // sizes keeps 179.9 and -179.9 from counting as far apart.
    EXPECT_NEAR(std::abs(Yaw(walker->transform())), std::abs(glm::degrees(std::atan2(toPoint.x, toPoint.z))),
                1.0f)
        << "faces the point";
}

// The goal hangs 5 m above the floor. Measured to that point the distance could never shrink to
// the stopping range, so the callback would never run.
TEST_F(AIMovementTest, AGoalAboveTheFloorIsMovedOntoItAndArrivalIsMeasuredThere) {
    bool arrived = false;
    walker->MoveTo(
        {9.0f, 5.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 5.0f));
    EXPECT_LT(Position().y, 0.5f);
    EXPECT_NEAR(Position().x, 9.0f, 0.2f);
}

TEST_F(AIMovementTest, ADisabledAgentIgnoresRequestsAndTheirCallbacksAreLost) {
    engine::GameObject& target = engine.activeScene().CreateObject("Target");
    target.transform().SetPosition({10.0f, 0.0f, 10.0f});
    bool arrived = false;
    walker->DisableMovement();
    walker->MoveTo(
        {8.0f, 0.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    walker->FollowTarget(target.transform());
    EXPECT_FALSE(walker->IsMovingRoutineRunning());
    EXPECT_FALSE(walker->IsFollowing());
    engine.StepSeconds(2.0, kDt);
    EXPECT_NEAR(Position().x, 5.0f, 0.05f);
    walker->EnableMovement();
    engine.StepSeconds(2.0, kDt);
    EXPECT_FALSE(arrived) << "a dropped request does not come back when the agent is enabled";
    // The same request is made again to show that the walker does work once enabled, and that the
    // first one was dropped rather than failing for some other reason.
    walker->MoveTo(
        {8.0f, 0.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    EXPECT_TRUE(StepUntil([&] { return arrived; }, 5.0f));
}

// Unlike a request made while disabled, a walk already under way is kept: it neither arrives nor
// ends, and still counts as running.
TEST_F(AIMovementTest, DisablingTheAgentMidWalkKeepsTheRoutineWaiting) {
    bool arrived = false;
    walker->MoveTo(
        {12.0f, 0.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    Frames(10);
    walker->DisableMovement();
    engine.StepSeconds(3.0, kDt);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(walker->IsMovingRoutineRunning()) << "disabling only drops later requests";
}

TEST_F(AIMovementTest, AFollowerTrailsAMovingTargetUntilItsComponentIsDisabled) {
    engine::GameObject& target = engine.activeScene().CreateObject("Target");
    target.transform().SetPosition({10.0f, 0.0f, 5.0f});
    walker->FollowTarget(target.transform());
    EXPECT_TRUE(walker->IsFollowing());
    // Lets the follower reach the target first, so that the change of destination below can only
    // come from the target's next move.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Position(), agent->destination()) < 0.3f; }, 5.0f));
    target.transform().SetPosition({10.0f, 0.0f, 9.0f});
    engine.StepSeconds(0.15, kDt);
    EXPECT_NEAR(agent->destination().z, 9.0f, 0.1f) << "re-aimed within 0.1 s";

    // Switching the component off ends the following but leaves the agent's destination alone: it
    // stays at z 9 while the target goes to z 20.
    walker->SetEnabled(false);
    engine.StepSeconds(0.15, kDt);
    EXPECT_FALSE(walker->IsFollowing());
    target.transform().SetPosition({20.0f, 0.0f, 20.0f});
    engine.StepSeconds(0.5, kDt);
    EXPECT_NEAR(agent->destination().z, 9.0f, 0.1f) << "the agent keeps its last destination";
}

TEST_F(AIMovementTest, AWalkReplacesFollowingAndFollowingReplacesAWalk) {
    engine::GameObject& target = engine.activeScene().CreateObject("Target");
    target.transform().SetPosition({12.0f, 0.0f, 12.0f});
    bool arrived = false;
    walker->MoveTo(
        {8.0f, 0.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    walker->FollowTarget(target.transform());
    EXPECT_TRUE(walker->IsFollowing());
    EXPECT_FALSE(walker->IsMovingRoutineRunning());
    engine.StepSeconds(4.0, kDt);
    EXPECT_FALSE(arrived);
    EXPECT_LT(glm::distance(Position(), target.transform().position()), 1.0f);

    walker->MoveTo(
        {8.0f, 0.0f, 5.0f}, [&] { arrived = true; }, 0.0f);
    EXPECT_FALSE(walker->IsFollowing());
    target.transform().SetPosition({30.0f, 0.0f, 30.0f});
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 6.0f));
    EXPECT_NEAR(Position().x, 8.0f, 0.2f);
}

// The second MoveTo runs inside the first walk's callback. The first routine must be finished with
// its own state before it calls back; clearing it afterwards would wipe out the walk just started,
// and leg 2 would never come.
TEST_F(AIMovementTest, AnArrivalCallbackMayStartTheNextWalk) {
    std::vector<int> legs;
    walker->MoveTo(
        {8.0f, 0.0f, 5.0f},
        [&] {
            legs.push_back(1);
            walker->MoveTo(
                {8.0f, 0.0f, 8.0f}, [&] { legs.push_back(2); }, 0.0f);
        },
        0.0f);
    ASSERT_TRUE(StepUntil([&] { return legs.size() == 2; }, 8.0f));
    EXPECT_EQ(legs, (std::vector<int>{1, 2}));
    EXPECT_NEAR(Position().z, 8.0f, 0.2f);
}

} // namespace

// Three walkers sent to one point from three sides: no two can stand on it, so a wide reach is
// what lets every one of them arrive (a need zone's wait point).
TEST_F(AIMovementTest, WalkersSentToOnePointTogetherAllArriveWithinAWideReach) {
    const glm::vec3 point(8.0f, 0.0f, 6.0f);
    std::vector<prison::AIMovement*> walkers = {walker, &Spawn("Second", {11.0f, 0.0f, 5.0f}),
                                                &Spawn("Third", {8.0f, 0.0f, 10.0f})};
    int arrived = 0;
    for (prison::AIMovement* each : walkers) {
        // The last argument is the reach, the distance from the point that counts as arrived. With
        // a radius of 0.35 two agents side by side are 0.7 m apart, so the default reach would
        // leave some of them pushing for the spot.
        each->MoveTo(
            point, [&arrived] { ++arrived; }, 0.0f, 1.0f);
    }
    EXPECT_TRUE(StepUntil([&] { return arrived == 3; }, 15.0f)) << arrived << " of 3 arrived";
    for (prison::AIMovement* each : walkers) {
        // Measured once all three have arrived, not at each one's own arrival, with 5 cm allowed
        // on top of the reach.
        EXPECT_LE(glm::distance(each->transform().position(), point), 1.0f + 0.05f);
    }
}
