/*
 * Walks navigation agents around a two-floor level and checks where they end up, how fast they
 * move, which way they face and what gets logged. The NavAgents fixture builds the navmesh before
 * each test; a test then spawns agents, gives them destinations and steps the engine in 1/60 s
 * frames until a condition holds or time runs out. NavCrowdFlow adds a helper that sends whole
 * groups off together. Tests that loop over cases with fresh agents reuse one engine, so they
 * destroy the agents and step one more frame before the next case.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/TestLevels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::NavAgent;
using engine::NavAgentDef;
using engine::NavAvoidanceQuality;
using engine::NavigationSystem;

constexpr float kDt = 1.0f / 60.0f;
// Agents stand on the navmesh, which sits up to one cell height above the floor.
constexpr float kHeightSlack = 0.25f;

// Heading in degrees about the vertical: 0 faces +z, 90 faces +x and -90 faces -x.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Leaves height out, so a target written with y = 0 can be compared with an agent standing
// slightly above the floor.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class NavAgents : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogCapture quiet;
        nav = &engine.System<NavigationSystem>();
        ASSERT_TRUE(nav->BuildNavMesh(level.geometry).ok());
    }

    NavAgent& Spawn(const std::string& name, const glm::vec3& at, const NavAgentDef& def = {}) {
        engine::GameObject& o = engine.activeScene().CreateObject(name);
        // The position has to be set before the component is added: tests expect the agent to be
        // on the navmesh as soon as Spawn returns.
        o.transform().SetPosition(at);
        return o.AddComponent<NavAgent>(def);
    }

    // Steps frames of 1/60 s until `done` holds or `seconds` have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // Rounds up, so even a limit shorter than one frame gets a step: 0.01 s is 0.6 of a frame
        // and becomes 1.
        const int frames = static_cast<int>(std::ceil(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            engine.Step(kDt);
        }
        // The loop tests before each step, so the state after the last step still needs its own
        // check.
        return done();
    }
    // Rounds to the nearest frame, since kDt is not exactly 1/60 and truncation could lose one:
    // 0.5 s gives 30 frames.
    void StepSeconds(float seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    engine::Engine engine;
    engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    // Points at the engine's own system and is set in SetUp, so it is valid only once the navmesh
    // build there has been asserted.
    NavigationSystem* nav = nullptr;
};

// ---------------------------------------------------------------- arrival

TEST_F(NavAgents, ReachTheDestinationAndStopWithinTheStoppingDistance) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        float stoppingDistance;
        float expectedHeight;
    };
    const Case cases[] = {
        {"short walk, no stopping distance", {5, 0, 30}, {12, 0, 30}, 0.0f, 0.0f},
        {"short walk, half a metre", {5, 0, 30}, {12, 0, 30}, 0.5f, 0.0f},
        {"long stopping distance", {5, 0, 30}, {14, 0, 30}, 2.0f, 0.0f},
        {"through the doorway", {5, 0, 5}, {25, 0, 5}, 0.3f, 0.0f},
        {"up the ramp to the upper floor", {10, 0, 30}, {50, 3, 35}, 0.3f, 3.0f},
        {"down from the upper floor", {55, 3, 30}, {20, 0, 20}, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavAgentDef def{.stoppingDistance = c.stoppingDistance};
        NavAgent& agent = Spawn(c.name, c.from, def);
        ASSERT_TRUE(agent.isOnNavMesh());
        ASSERT_TRUE(agent.SetDestination(c.to));
        EXPECT_TRUE(agent.hasPath());
        const float pathLength = nav->navMesh()->CalculatePath(c.from, c.to).length();
        // Losing the path is the sign of arrival. The limit is twice the ideal walking time plus 5
        // s for speeding up and corners: a 7 m path at 3.5 m/s gets 9 s.
        ASSERT_TRUE(StepUntil([&] { return !agent.hasPath(); }, pathLength / def.speed * 2 + 5));
        StepSeconds(1.0f); // come to rest

        const glm::vec3 rest = agent.transform().position();
        const float left = glm::distance(rest, agent.destination());
        // With no stopping distance the agent may rest up to 0.15 m away; with 2 m, up to 2.1 m.
        EXPECT_LE(left, std::max(c.stoppingDistance, 0.05f) + 0.1f);
        // It brakes at the stopping distance and coasts at most speed^2 / 2a closer: not far earlier.
        const float coast = def.speed * def.speed / (2 * def.acceleration);
        // At 3.5 m/s and 8 m/s^2 the coast is about 0.77 m, so a 2 m stopping distance must leave
        // at least 1.13 m. For the short stopping distances the bound falls below zero and only
        // the upper limit counts.
        EXPECT_GE(left, c.stoppingDistance - coast - 0.1f);
        EXPECT_NEAR(rest.y, c.expectedHeight, kHeightSlack);
        EXPECT_LT(glm::length(agent.velocity()), 0.05f);
        // The path is gone by now, yet the remaining distance must still report the gap to the
        // last destination.
        EXPECT_NEAR(agent.remainingDistance(), left, 0.05f);
        StepSeconds(0.5f);
        EXPECT_LT(glm::distance(agent.transform().position(), rest), 0.01f) << "it stays stopped";
        // Takes this agent out of the crowd so that it cannot get in the way of the next case.
        engine.Destroy(agent.gameObject());
        engine.Step(kDt);
    }
}

TEST_F(NavAgents, RemainingDistanceIsMeasuredAlongThePathAndShrinks) {
    // Through the doorway, then around the crate: more corners than the crowd looks ahead to.
    const glm::vec3 from{5, 0, 20};
    const glm::vec3 to{36, 0, 10};
    const engine::NavPath path = nav->navMesh()->CalculatePath(from, to);
    ASSERT_GT(path.corners.size(), 5u);
    // The detour must be clearly longer than the straight line, or an agent reporting
    // straight-line distance would pass as well.
    ASSERT_GT(path.length(), glm::distance(from, to) + 3.0f);
    NavAgent& agent = Spawn("walker", from);
    ASSERT_TRUE(agent.SetDestination(to));
    ASSERT_TRUE(StepUntil([&] { return !agent.pathPending(); }, 1.0f));
    // Measured from where the agent is now, because it may have moved during the frames spent
    // waiting for the path.
    const float expected = nav->navMesh()->CalculatePath(agent.transform().position(), to).length();
    EXPECT_NEAR(agent.remainingDistance(), expected, 0.5f);
    float previous = agent.remainingDistance();
    for (int i = 0; i < 4; ++i) {
        StepSeconds(1.0f);
        const float now = agent.remainingDistance();
        // A full second covers about 3.5 m; asking for only 2 m leaves room for speeding up and
        // for slowing at corners.
        EXPECT_LT(now, previous - 2.0f) << "walks at about 3.5 m/s";
        previous = now;
    }
}

TEST_F(NavAgents, ResetPathBrakesAndStaysShortOfTheDestination) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    ASSERT_TRUE(agent.SetDestination({40, 0, 35}));
    StepSeconds(1.5f);
    // Makes sure there is real speed to lose, otherwise the braking check below would prove
    // nothing.
    ASSERT_GT(glm::length(agent.velocity()), 3.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    // At 8 m/s^2 the agent stops from 3.5 m/s within half a second.
    StepSeconds(0.6f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    const glm::vec3 rest = agent.transform().position();
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(agent.transform().position(), rest), 0.01f);
    // The walk covers at most about 5.25 m in 1.5 s plus 0.77 m of braking, out of some 35 m, so
    // roughly 29 m should be left.
    EXPECT_GT(HorizontalDistance(rest, {40, 0, 35}), 25.0f);
}

TEST_F(NavAgents, SpeedIsCappedAndChangesWhileWalking) {
    NavAgent& agent = Spawn("walker", {5, 0, 30}, NavAgentDef{.speed = 2.0f});
    ASSERT_TRUE(agent.SetDestination({55, 0, 15}));
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        engine.Step(kDt);
        // Keeps the peak over two seconds, so a brief overshoot is caught that a single reading at
        // the end would miss.
        fastest = std::max(fastest, glm::length(agent.velocity()));
    }
    EXPECT_NEAR(fastest, 2.0f, 0.05f);
    agent.SetSpeed(5.0f);
    StepSeconds(1.0f);
    // Going from 2 to 5 m/s at 8 m/s^2 takes under 0.4 s, so one second is enough. The destination
    // is not set again: the new speed applies to the walk in progress.
    EXPECT_NEAR(glm::length(agent.velocity()), 5.0f, 0.1f);
    EXPECT_EQ(agent.speed(), 5.0f);
}

TEST_F(NavAgents, TheCrowdAdvancesByScaledTime) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    ASSERT_TRUE(agent.SetDestination({55, 0, 30}));
    // The destination is set before the pause, so the agent has somewhere to go and only the
    // stopped clock holds it back.
    engine.time().timeScale = 0.0f;
    StepSeconds(1.0f);
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f) << "paused game time: no movement";
    engine.time().timeScale = 0.5f;
    StepSeconds(2.0f); // one second of game time
    const float halfSpeedRun = agent.transform().position().x - 5.0f;

    // The reference walk needs a second engine, because it must also start from rest at the same
    // spot but with an unscaled clock.
    engine::Engine other;
    engine::LogCapture quiet;
    NavigationSystem& otherNav = other.System<NavigationSystem>();
    ASSERT_TRUE(otherNav.BuildNavMesh(level.geometry).ok());
    engine::GameObject& o = other.activeScene().CreateObject("walker");
    o.transform().SetPosition({5, 0, 30});
    NavAgent& reference = o.AddComponent<NavAgent>();
    ASSERT_TRUE(reference.SetDestination({55, 0, 30}));
    other.StepFrames(60, kDt); // one second of game time at full speed
    const float fullSpeedRun = reference.transform().position().x - 5.0f;
    // Rules out two agents that both barely moved, which would satisfy the comparison below.
    EXPECT_GT(fullSpeedRun, 2.0f);
    // Both runs cover one second of game time, but one takes 120 frames and the other 60, so the
    // distances agree closely rather than exactly.
    EXPECT_NEAR(halfSpeedRun, fullSpeedRun, 0.05f * fullSpeedRun);
}

// ---------------------------------------------------------------- avoidance

TEST_F(NavAgents, TwoAgentsWalkingTowardEachOtherPassAndBothArrive) {
    for (NavAvoidanceQuality quality :
         {NavAvoidanceQuality::Low, NavAvoidanceQuality::Medium, NavAvoidanceQuality::High}) {
        SCOPED_TRACE(static_cast<int>(quality));
        const NavAgentDef def{.stoppingDistance = 0.3f, .avoidance = quality};
        // Both ends share z = 18 and each agent heads for the other's start, so the direct routes
        // meet head-on.
        const glm::vec3 west{20, 0, 18};
        const glm::vec3 east{45, 0, 18};
        NavAgent& a = Spawn("a", west, def);
        NavAgent& b = Spawn("b", east, def);
        ASSERT_TRUE(a.SetDestination(east));
        ASSERT_TRUE(b.SetDestination(west));
        float closest = 1e9f;
        const bool arrived = StepUntil(
            [&] {
                // Sampling inside the condition measures the gap on each frame, as StepUntil calls
                // it before every step and once at the end.
                closest =
                    std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
                return !a.hasPath() && !b.hasPath();
            },
            20.0f);
        EXPECT_TRUE(arrived);
        EXPECT_LT(HorizontalDistance(a.transform().position(), east), 0.5f);
        EXPECT_LT(HorizontalDistance(b.transform().position(), west), 0.5f);
        // The centres may come as close as 90% of two radii, which tolerates a slight overlap
        // while passing but not walking through.
        EXPECT_GT(closest, 0.9f * (def.radius * 2)) << "they stepped aside rather than through each other";
        engine.Destroy(a.gameObject());
        engine.Destroy(b.gameObject());
        engine.Step(kDt);
    }
}

// Start and destination of one agent in a group.
struct Move {
    glm::vec3 from, to;
};

class NavCrowdFlow : public NavAgents {
protected:
    // Sends every agent off at once; true when all of them arrive within `seconds`.
    bool AllArrive(const std::vector<Move>& moves, const NavAgentDef& def, float seconds) {
        std::vector<NavAgent*> agents;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            // Everyone is spawned before anyone gets a destination, so the whole crowd is in place
            // when the first agent sets off.
            agents.push_back(&Spawn("agent " + std::to_string(i), moves[i].from, def));
        }
        for (std::size_t i = 0; i < moves.size(); ++i) {
            // A refused destination is recorded as a failure here, since an agent without a path
            // would count as arrived below.
            EXPECT_TRUE(agents[i]->SetDestination(moves[i].to));
        }
        const bool arrived = StepUntil(
            [&] {
                return std::none_of(agents.begin(), agents.end(), [](NavAgent* a) { return a->hasPath(); });
            },
            seconds);
        for (NavAgent* a : agents) {
            // Runs whether or not the group arrived, so the next group starts with an empty crowd.
            // The pointers must not be used after this.
            engine.Destroy(a->gameObject());
        }
        engine.Step(kDt);
        return arrived;
    }
};

TEST_F(NavCrowdFlow, AQueueThroughTheDoorwayKeepsFlowing) {
    // To spots 2.5 m apart beyond the 3 m doorway: room to walk between the ones already taken.
    std::vector<Move> singleFile;
    for (int i = 0; i < 10; ++i) {
        const auto f = static_cast<float>(i);
        // The queue stretches back along -x in 1.2 m steps and the spots form rows of three. Agent
        // 4 starts at x = 8.2 and goes to (22.5, 9): column 4 % 3 = 1, row 4 / 3 = 1.
        singleFile.push_back(
            {{13.0f - 1.2f * f, 0, 11.5f},
             {20.0f + 2.5f * static_cast<float>(i % 3), 0, 6.0f + 3.0f * static_cast<float>(i / 3)}});
    }
    std::vector<Move> block;
    for (int i = 0; i < 20; ++i) {
        const auto col = static_cast<float>(i % 4);
        // The division must happen on integers, before the cast, to give whole rows. Agent 7 has
        // column 3 and row 1, so it walks from (7.6, 5.2) to (26.5, 5.5) in x and z.
        const auto row = static_cast<float>(i / 4);
        block.push_back(
            {{4.0f + 1.2f * col, 0, 4.0f + 1.2f * row}, {19.0f + 2.5f * col, 0, 3.0f + 2.5f * row}});
    }
    struct Case {
        const char* name;
        const std::vector<Move>* moves;
    };
    for (const Case& c : {Case{"single file of 10", &singleFile}, Case{"block of 20", &block}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(AllArrive(*c.moves, NavAgentDef{.stoppingDistance = 0.3f}, 40.0f));
    }
}

TEST_F(NavCrowdFlow, TwoGroupsCrossingOnTheRampAllReachTheirSpots) {
    // Eight walk up the 4 m wide ramp while eight walk down it, to spots among those already arrived.
    std::vector<Move> moves;
    for (int i = 0; i < 8; ++i) {
        const auto col = static_cast<float>(i % 4);
        const auto row = static_cast<float>(i / 4);
        // Each turn adds one agent going up and one going down, so the groups alternate in spawn
        // order. For i = 5, column 1 and row 1, the climber goes from (25, 21) to (52.6, 30.6).
        moves.push_back({{24.0f + col, 0, 20.0f + row}, {50.0f + 2.6f * col, 3, 28.0f + 2.6f * row}});
        moves.push_back(
            {{50.0f + 1.2f * col, 3, 30.0f + 1.2f * row}, {26.0f + 2.6f * col, 0, 12.0f + 2.6f * row}});
    }
    for (NavAvoidanceQuality quality :
         {NavAvoidanceQuality::Low, NavAvoidanceQuality::Medium, NavAvoidanceQuality::High}) {
        SCOPED_TRACE(static_cast<int>(quality));
        EXPECT_TRUE(AllArrive(moves, NavAgentDef{.stoppingDistance = 0.3f, .avoidance = quality}, 60.0f));
    }
}

// Two groups crossing in the open, run twice from scratch: every position matches to the bit.
std::vector<glm::vec3> CrossingRun(const engine::TwoFloorTestLevel& level, float seconds) {
    // A new engine per call means nothing can carry over from one run to the other except the
    // level, which is only read.
    engine::Engine engine;
    engine::LogCapture quiet;
    NavigationSystem& nav = engine.System<NavigationSystem>();
    EXPECT_TRUE(nav.BuildNavMesh(level.geometry).ok());
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        const auto row = static_cast<float>(i / 2);
        const bool west = i % 2 == 0;
        engine::GameObject& o = engine.activeScene().CreateObject("agent");
        // Even agents start in the west and odd ones in the east, one pair per row. Goals lie 0.5
        // m further along z: agent 3 goes from (45, 15.1) to (20, 15.6).
        o.transform().SetPosition({west ? 20.0f : 45.0f, 0, 14.0f + 1.1f * row});
        agents.push_back(&o.AddComponent<NavAgent>());
        agents.back()->SetDestination({west ? 45.0f : 20.0f, 0, 14.5f + 1.1f * row});
    }
    // The cast drops any part of a frame; both runs compute the same count, so they stay
    // comparable.
    engine.StepFrames(static_cast<int>(seconds / kDt), kDt);
    std::vector<glm::vec3> positions;
    for (NavAgent* a : agents) {
        positions.push_back(a->transform().position());
    }
    return positions;
}

TEST(NavDeterminism, TheSameInputsGiveTheSameWalk) {
    const engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    const std::vector<glm::vec3> first = CrossingRun(level, 6.0f);
    const std::vector<glm::vec3> second = CrossingRun(level, 6.0f);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly on purpose: a tolerance would hide small differences that grow as the
        // crowd interacts.
        EXPECT_EQ(first[i], second[i]) << "agent " << i;
        // Borrowing the agent's own z leaves only the travel along x. Without this check two runs
        // in which nobody moved would match too.
        EXPECT_GT(HorizontalDistance(first[i], {i % 2 == 0 ? 20.0f : 45.0f, 0, first[i].z}), 5.0f)
            << "agent " << i << " left its start";
    }
}

// ---------------------------------------------------------------- warp

TEST_F(NavAgents, WarpMovesAtOnceAndTheAgentWalksOnFromThere) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    const glm::vec3 to{25, 0, 35};
    ASSERT_TRUE(agent.SetDestination(to));
    StepSeconds(0.5f);

    const glm::vec3 jump{50, 0, 10};
    ASSERT_TRUE(agent.Warp(jump));
    EXPECT_LT(HorizontalDistance(agent.transform().position(), jump), 1e-3f) << "at once, before any frame";
    EXPECT_NEAR(agent.transform().position().y, 0.0f, kHeightSlack);
    // The warp clears the speed completely, while the path check below shows that the destination
    // outlives it.
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    EXPECT_TRUE(agent.hasPath());
    engine.Step(kDt);
    // In one frame the agent can walk about 0.06 m by itself, so 0.1 m allows a first step but not
    // a return to the old place.
    EXPECT_LT(HorizontalDistance(agent.transform().position(), jump), 0.1f)
        << "the crowd did not pull it back";

    // No new destination is given: the agent must find its way from the landing spot to the one
    // set before the warp.
    ASSERT_TRUE(StepUntil([&] { return !agent.hasPath(); }, 20.0f));
    EXPECT_LT(HorizontalDistance(agent.transform().position(), to), 0.2f);
}

TEST_F(NavAgents, WarpOntoTheUpperFloorAndOffTheNavMesh) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    // The height picks the floor here, so landing near y = 0 would mean the wrong level was
    // chosen.
    ASSERT_TRUE(agent.Warp({50, 3, 30}));
    EXPECT_NEAR(agent.transform().position().y, 3.0f, kHeightSlack);
    engine.Step(kDt);
    EXPECT_NEAR(agent.transform().position().y, 3.0f, kHeightSlack) << "stays on the upper floor";

    engine::LogCapture capture;
    const glm::vec3 before = agent.transform().position();
    EXPECT_FALSE(agent.Warp({-50, 0, -50}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not on the navmesh"));
    // A refused warp must leave the agent exactly where it was, and the next check expects it to
    // remain part of the crowd.
    EXPECT_EQ(agent.transform().position(), before);
    EXPECT_TRUE(agent.isOnNavMesh());
    // It still walks where it is asked to: down the ramp and on.
    ASSERT_TRUE(agent.SetDestination({30, 0, 20}));
    ASSERT_TRUE(StepUntil([&] { return !agent.hasPath(); }, 30.0f));
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {30, 0, 20}), 0.2f);
}

// ---------------------------------------------------------------- enabling

TEST_F(NavAgents, ADisabledAgentIgnoresRequestsAndWalksAgainWhenEnabled) {
    struct Case {
        const char* name;
        // Lets one test body cover both ways of switching an agent off, which must behave alike.
        std::function<void(NavAgent&, bool)> setEnabled;
    };
    const Case cases[] = {
        {"component switched off",
         [](NavAgent& a, bool on) {
             a.SetEnabled(on);
         }},
        {"object deactivated",
         [](NavAgent& a, bool on) {
             a.gameObject().SetActive(on);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = Spawn(c.name, {5, 0, 30});
        ASSERT_TRUE(agent.SetDestination({30, 0, 30}));
        StepSeconds(0.5f);
        ASSERT_TRUE(agent.hasPath());

        c.setEnabled(agent, false);
        // Only this agent was spawned and earlier cases have been cleaned up, so zero shows that
        // it left the crowd instead of merely standing still.
        EXPECT_EQ(nav->crowdAgentCount(), 0);
        EXPECT_FALSE(agent.hasPath()) << "the path is dropped";
        EXPECT_FALSE(agent.isOnNavMesh());
        // The target is a spot on the level, so the refusal comes from the agent being off, not
        // from a bad position.
        EXPECT_FALSE(agent.SetDestination({5, 0, 10}));
        EXPECT_FALSE(agent.Warp({5, 0, 10}));
        const glm::vec3 frozen = agent.transform().position();
        StepSeconds(1.0f);
        EXPECT_EQ(agent.transform().position(), frozen);

        // Moved by hand while off; enabled again it joins the crowd where it now stands.
        const glm::vec3 carried{8, 0, 20};
        agent.transform().SetPosition(carried);
        c.setEnabled(agent, true);
        EXPECT_TRUE(agent.isOnNavMesh());
        EXPECT_EQ(nav->crowdAgentCount(), 1);
        EXPECT_LT(HorizontalDistance(agent.transform().position(), carried), 1e-3f);
        // Enabling does not bring the old walk back; the agent waits for a new destination.
        EXPECT_FALSE(agent.hasPath());
        ASSERT_TRUE(agent.SetDestination({12, 0, 20}));
        ASSERT_TRUE(StepUntil([&] { return !agent.hasPath(); }, 10.0f));
        EXPECT_LT(HorizontalDistance(agent.transform().position(), {12, 0, 20}), 0.2f);
        engine.Destroy(agent.gameObject());
        engine.Step(kDt);
    }
}

TEST_F(NavAgents, ReusedCrowdSlotsDoNotMixAgentsUp) {
    NavAgent& a = Spawn("a", {5, 0, 30});
    a.SetEnabled(false);                  // frees a's slot...
    NavAgent& b = Spawn("b", {5, 0, 20}); // ...which b now takes
    NavAgent& doomed = Spawn("doomed", {5, 0, 10});
    // By now b and doomed have joined, so a comes back to a crowd whose slots have changed hands.
    a.SetEnabled(true);
    // Each agent keeps to its own z lane, 30, 20 or 10, so a request or position reaching the
    // wrong agent shows up as a wrong lane at the end.
    ASSERT_TRUE(a.SetDestination({12, 0, 30}));
    ASSERT_TRUE(b.SetDestination({12, 0, 20}));
    ASSERT_TRUE(doomed.SetDestination({12, 0, 10}));
    StepSeconds(0.5f);
    // Destroyed in mid-walk, while it still has a path and speed that a later owner of the slot
    // could wrongly pick up.
    engine.Destroy(doomed.gameObject());
    engine.Step(kDt);
    EXPECT_EQ(nav->crowdAgentCount(), 2);
    NavAgent& late = Spawn("late", {5, 0, 12}); // takes the destroyed agent's slot
    EXPECT_FALSE(late.hasPath()) << "nothing inherited from the slot's last owner";

    ASSERT_TRUE(StepUntil([&] { return !a.hasPath() && !b.hasPath(); }, 10.0f));
    EXPECT_LT(HorizontalDistance(a.transform().position(), {12, 0, 30}), 0.2f);
    EXPECT_LT(HorizontalDistance(b.transform().position(), {12, 0, 20}), 0.2f);
    // This agent was never given a destination, so any real movement would have come from someone
    // else's request.
    EXPECT_LT(HorizontalDistance(late.transform().position(), {5, 0, 12}), 0.1f);
}

// ---------------------------------------------------------------- turning

TEST_F(NavAgents, AngularSpeedTurnsTheTransformTowardTheVelocity) {
    struct Case {
        const char* name;
        float angularSpeed;
        glm::vec3 to;
        // Expected turn is speed times 0.5 s, limited by the 90 degrees needed: 90 deg/s gives 45,
        // while 720 deg/s could cover 360 but must stop at 90.
        float yawAfterHalfSecond;
    };
    const Case cases[] = {
        {"90 deg/s toward +x", 90.0f, {50, 0, 18}, 45.0f},
        {"90 deg/s toward -x", 90.0f, {22, 0, 18}, -45.0f},
        {"fast enough to face it at once", 720.0f, {50, 0, 18}, 90.0f},
        {"never turns", 0.0f, {50, 0, 18}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent& agent = Spawn(c.name, {36, 0, 18}, NavAgentDef{.angularSpeed = c.angularSpeed});
        ASSERT_NEAR(Yaw(agent.transform()), 0.0f, 1e-3f); // facing +z, the walk goes along x
        ASSERT_TRUE(agent.SetDestination(c.to));
        StepSeconds(0.5f);
        EXPECT_NEAR(Yaw(agent.transform()), c.yawAfterHalfSecond, 1.5f);
        EXPECT_GT(agent.transform().up().y, 0.999f) << "turns about the vertical only";
        if (c.angularSpeed > 0) {
            // At 90 deg/s the full turn takes one second, so 1.5 s in total leaves time to finish
            // it.
            StepSeconds(1.0f);
            // Normalising needs a speed above zero. The destinations are 14 m away and 1.5 s
            // covers only about 5 m, so the agent is still walking.
            const glm::vec3 heading = glm::normalize(agent.velocity());
            EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.999f) << "faces where it walks";
        }
        engine.Destroy(agent.gameObject());
        engine.Step(kDt);
    }
}

// ---------------------------------------------------------------- no navmesh

TEST_F(NavAgents, AFailedBuildLeavesAgentsOffTheNavMeshUntilAGoodOne) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    ASSERT_TRUE(agent.isOnNavMesh());
    {
        engine::LogCapture capture;
        // Empty geometry makes the build fail even though a good navmesh was in place.
        const engine::NavMeshBuildResult failed = nav->BuildNavMesh(engine::NavMeshGeometry{});
        EXPECT_FALSE(failed.ok());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no triangles"));
    }
    // A failed build does not fall back on the previous navmesh; it is gone, which is why the
    // agent placed earlier loses its footing too.
    EXPECT_EQ(nav->navMesh(), nullptr);
    NavAgent& late = Spawn("late", {8, 0, 30});
    // An agent that lost its navmesh and one that never had one must answer in the same way.
    for (NavAgent* a : {&agent, &late}) {
        EXPECT_FALSE(a->isOnNavMesh());
        EXPECT_FALSE(a->SetDestination({20, 0, 30}));
        EXPECT_FALSE(a->Warp({20, 0, 30}));
        EXPECT_FALSE(a->hasPath());
        EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    }
    const glm::vec3 before = late.transform().position();
    StepSeconds(1.0f);
    EXPECT_EQ(late.transform().position(), before);

    // The level's navmesh arrives: every enabled agent is placed and can walk.
    engine::LogCapture quiet;
    ASSERT_TRUE(nav->BuildNavMesh(level.geometry).ok());
    // Both agents join without being spawned again or re-enabled.
    EXPECT_EQ(nav->crowdAgentCount(), 2);
    ASSERT_TRUE(late.isOnNavMesh());
    ASSERT_TRUE(late.SetDestination({12, 0, 30}));
    ASSERT_TRUE(StepUntil([&] { return !late.hasPath(); }, 10.0f));
    EXPECT_LT(HorizontalDistance(late.transform().position(), {12, 0, 30}), 0.2f);
}

TEST_F(NavAgents, RequestsOffTheNavMeshAreRefusedWithAWarning) {
    NavAgent& agent = Spawn("walker", {5, 0, 30});
    ASSERT_TRUE(agent.SetDestination({12, 0, 30}));
    engine::LogCapture capture;
    // The spot is 30 m above the floor, far from either level, so no nearby navmesh can stand in
    // for it.
    EXPECT_FALSE(agent.SetDestination({12, 30, 30}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "is not on the navmesh"));
    EXPECT_TRUE(agent.hasPath()) << "the earlier destination still holds";
    EXPECT_LT(HorizontalDistance(agent.destination(), {12, 0, 30}), 1e-3f);

    NavAgent& stray = Spawn("stray", {-40, 0, -40});
    EXPECT_FALSE(stray.isOnNavMesh());
    // The capture was started before this spawn, so it also holds the warning given when the agent
    // could not be placed, which names the object.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'stray'"));
    engine.StepFrames(10, kDt);
    // Stepping must leave an agent outside the crowd untouched, hence the exact comparison.
    EXPECT_EQ(stray.transform().position(), glm::vec3(-40, 0, -40));
}

TEST_F(NavAgents, BadSettingsAreLoggedAndTheOldValueKept) {
    NavAgent& agent = Spawn("walker", {5, 0, 30}, NavAgentDef{.radius = -1.0f});
    engine::LogCapture capture;
    // NaN fails every ordered comparison, so a plain "less than zero" test would let it through.
    agent.SetSpeed(std::nanf(""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "speed"));
    // NaN never equals anything, so this would also fail if the bad value had been stored.
    EXPECT_EQ(agent.speed(), NavAgentDef{}.speed);
    EXPECT_EQ(agent.radius(), NavAgentDef{}.radius) << "the constructor's settings get the same checks";
}

} // namespace
