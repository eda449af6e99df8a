#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RampCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using physics_test::PhysicsFixture;

// A small yard: a floor (top at y = 0), a wall turned 45 degrees, a 30 degree ramp, a pillar
// (static capsule), a ball (static sphere), a trigger zone and an agent's body.
class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        Box(Object("Floor", glm::vec3(0, -0.5f, 0)), glm::vec3(40, 1, 40));
        auto& wall = Object("Wall", glm::vec3(10, 1.5f, 0));
        wall.transform().SetEulerAngles(glm::vec3(0, 45, 0));
        Box(wall, glm::vec3(2, 3, 2));
        auto& ramp = Object("Ramp", glm::vec3(-10, 0, 0));
        const float run = 2.0f / std::tan(glm::radians(30.0f));
        ramp.AddComponent<engine::RampCollider>(glm::vec3(0, 1, run / 2), run, 4.0f, 2.0f);
        Object("Pillar", glm::vec3(0, 2, 10)).AddComponent<engine::CapsuleCollider>(glm::vec3(0), 0.5f, 4.0f);
        Sphere(Object("Ball", glm::vec3(0, 1, -10)), 1.0f);
        Box(Object("Zone", glm::vec3(0, 1, 0)), glm::vec3(4, 2, 4), true);
        Body(Object("Agent", glm::vec3(5, 1, 5)));
    }
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& found) {
        std::vector<std::string> names;
        for (auto* c : found) {
            names.push_back(c->gameObject().name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    engine::ColliderMask mask;
    const char* hit; // null: no hit
    glm::vec3 point;
    glm::vec3 normal;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsTheNearestSurfaceWithItsNormal) {
    const RayCase& c = GetParam();
    const auto hit = world().Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (c.hit == nullptr) {
        EXPECT_FALSE(hit.has_value()) << "hit " << hit->collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-3f)
        << hit->point.x << " " << hit->point.y << " " << hit->point.z;
    EXPECT_NEAR(glm::distance(hit->normal, glm::normalize(c.normal)), 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 1e-3f);
}

const float kRampRun = 2.0f / std::tan(glm::radians(30.0f));
const engine::ColliderMask kStatic = engine::ColliderMask::Static;

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCases,
    ::testing::Values(
        // Straight down through the trigger zone: triggers are skipped by default.
        RayCase{"GroundThroughTrigger", {1, 5, 1}, {0, -1, 0}, 10, kStatic, "Floor", {1, 0, 1}, {0, 1, 0}},
        RayCase{"TooShort", {1, 5, 1}, {0, -1, 0}, 4.9f, kStatic, nullptr, {}, {}},
        // Direction need not be unit length.
        RayCase{"LongDirection", {1, 5, 1}, {0, -7, 0}, 10, kStatic, "Floor", {1, 0, 1}, {0, 1, 0}},
        RayCase{"ZoneWhenAsked",
                {1, 5, 1},
                {0, -1, 0},
                10,
                engine::ColliderMask::Trigger,
                "Zone",
                {1, 2, 1},
                {0, 1, 0}},
        // Along +X onto the turned wall's corner faces: a face normal of (-1, 0, -1) or (-1, 0, 1).
        RayCase{"TurnedWallFace",
                {0, 1, 0.5f},
                {1, 0, 0},
                20,
                kStatic,
                "Wall",
                {10.0f - std::sqrt(2.0f) + 0.5f, 1, 0.5f},
                {-1, 0, 1}},
        // The ramp's slope rises along +Z from z = 0: down onto it at 1 m up the slope.
        RayCase{"RampSlope",
                {-10, 5, kRampRun / 2},
                {0, -1, 0},
                10,
                kStatic,
                "Ramp",
                {-10, 1, kRampRun / 2},
                {0, std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f))}},
        RayCase{"PillarSide", {-3, 1, 10}, {1, 0, 0}, 10, kStatic, "Pillar", {-0.5f, 1, 10}, {-1, 0, 0}},
        RayCase{"PillarCap", {0, 9, 10}, {0, -1, 0}, 10, kStatic, "Pillar", {0, 4, 10}, {0, 1, 0}},
        RayCase{"Ball", {0, 1, -15}, {0, 0, 1}, 10, kStatic, "Ball", {0, 1, -11}, {0, 0, -1}},
        // Agents' bodies are characters: skipped unless asked.
        RayCase{"AgentSkipped", {5, 1, 0}, {0, 0, 1}, 4.8f, kStatic, nullptr, {}, {}},
        RayCase{"AgentWhenAsked",
                {5, 1, 0},
                {0, 0, 1},
                10,
                engine::ColliderMask::Character,
                "Agent",
                {5, 1, 4.5f},
                {0, 0, -1}},
        // Starting inside the floor: the floor is not hit, and nothing is below it.
        RayCase{"FromInsideTheFloor", {1, -0.5f, 1}, {0, -1, 0}, 10, kStatic, nullptr, {}, {}},
        RayCase{"Sky", {0, 5, 0}, {0, 1, 0}, 100, engine::ColliderMask::All, nullptr, {}, {}}),
    physics_test::CaseName<RayCase>);

TEST_F(QueryTest, RayMissesWhatIsSwitchedOffAndSeesWhatMovedSinceTheLastStep) {
    auto& ball = *engine.activeScene().Find("Ball");
    const glm::vec3 origin(0, 1, -15);
    ASSERT_TRUE(world().Raycast(origin, glm::vec3(0, 0, 1), 10));
    ball.SetActive(false);
    EXPECT_FALSE(world().Raycast(origin, glm::vec3(0, 0, 1), 10));
    ball.SetActive(true);
    ball.transform().SetPosition(glm::vec3(0, 1, -12.5f)); // moved between steps
    const auto hit = world().Raycast(origin, glm::vec3(0, 0, 1), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, -13.5f, 1e-3f);
}

struct SphereCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    engine::ColliderMask mask;
    std::vector<std::string> expected;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const SphereCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapSphereCases : public QueryTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(OverlapSphereCases, ReturnsTheCollidersItTouches) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(Names(world().OverlapSphere(c.centre, c.radius, c.mask)), c.expected);
}

using Mask = engine::ColliderMask;
INSTANTIATE_TEST_SUITE_P(
    Spheres, OverlapSphereCases,
    ::testing::Values(
        SphereCase{"InsideZone", {1, 1, 1}, 0.5f, Mask::All, {"Zone"}},
        SphereCase{"ZoneAndFloor", {1, 0.3f, 1}, 0.5f, Mask::All, {"Floor", "Zone"}},
        SphereCase{"SolidOnly", {1, 0.3f, 1}, 0.5f, Mask::Solid, {"Floor"}},
        // Touching the floor's top exactly is not overlapping it.
        SphereCase{"JustAboveFloor", {-5, 0.5f, -5}, 0.5f, Mask::All, {}},
        // The wall turned 45 degrees reaches sqrt(2) from its centre along X, 1 along the diagonal.
        SphereCase{"TurnedWallCorner", {8.4f, 1, 0}, 0.2f, Mask::All, {"Wall"}},
        // 0.3 m out from the middle of the face looking towards (-1, 0, 1).
        SphereCase{"TurnedWallNearFace", {9.08f, 1, 0.92f}, 0.2f, Mask::All, {}},
        SphereCase{"TurnedWallFace", {9.08f, 1, 0.92f}, 0.35f, Mask::All, {"Wall"}},
        SphereCase{"UnderRampSlope", {-10, 0.8f, kRampRun * 0.75f}, 0.1f, Mask::All, {"Ramp"}},
        SphereCase{"AboveRampSlope", {-10, 1.2f, kRampRun * 0.25f}, 0.1f, Mask::All, {}},
        // About 3.07 m from the agent's core and 3.04 m from the pillar's.
        SphereCase{"AgentPillarAndFloor", {2.5f, 2, 7.5f}, 3.3f, Mask::All, {"Agent", "Floor", "Pillar"}},
        SphereCase{"JustShortOfAgentAndPillar", {2.5f, 2, 7.5f}, 3.0f, Mask::All, {"Floor"}},
        SphereCase{"CharactersOnly", {2.5f, 2, 7.5f}, 3.3f, Mask::Character, {"Agent"}}),
    physics_test::CaseName<SphereCase>);

TEST_F(QueryTest, BadQueriesLogAndFindNothing) {
    engine::LogCapture capture;
    EXPECT_TRUE(world().OverlapSphere(glm::vec3(0), -1.0f).empty());
    EXPECT_FALSE(world().Raycast(glm::vec3(0, 5, 0), glm::vec3(0), 10));
    EXPECT_FALSE(world().Raycast(glm::vec3(std::nanf(""), 5, 0), glm::vec3(0, -1, 0), 10));
    EXPECT_EQ(capture.Count("OverlapSphere ignored"), 1);
    EXPECT_EQ(capture.Count("Raycast ignored"), 2);
    // An endless ray is fine.
    EXPECT_TRUE(
        world().Raycast(glm::vec3(1, 5, 1), glm::vec3(0, -1, 0), std::numeric_limits<float>::infinity()));
}

// A busy yard run twice, once with the query grid and once walking every collider: walls, triggers
// (some made so by a flag set after adding them), character controllers walking into the walls,
// bodies teleported and refreshed far away, colliders added and destroyed between steps (so slots
// are reused). Every query and every controller must come out the same.
struct QueryYard {
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    std::vector<engine::CharacterController*> walkers;
    std::vector<engine::GameObject*> teleported;
    std::vector<engine::GameObject*> temporary;

    explicit QueryYard(engine::PhysicsWorld::Broadphase broadphase) {
        world.SetBroadphase(broadphase);
        engine::Random random(7);
        auto& scene = engine.activeScene();
        auto place = [&](const std::string& name, float y) -> engine::GameObject& {
            auto& o = scene.CreateObject(name);
            o.transform().SetPosition(glm::vec3(random.Range(-25.0f, 25.0f), y, random.Range(-25.0f, 25.0f)));
            o.transform().SetEulerAngles(glm::vec3(0, random.Range(0.0f, 360.0f), 0));
            return o;
        };
        scene.CreateObject("Floor").AddComponent<engine::BoxCollider>(glm::vec3(0, -0.5f, 0),
                                                                      glm::vec3(60, 1, 60));
        for (int i = 0; i < 40; ++i) {
            place(physics_test::Numbered("Wall", i), 1.5f)
                .AddComponent<engine::BoxCollider>(glm::vec3(0),
                                                   glm::vec3(random.Range(0.5f, 6.0f), 3, 0.4f));
        }
        for (int i = 0; i < 30; ++i) {
            place(physics_test::Numbered("Zone", i), 1.0f)
                .AddComponent<engine::SphereCollider>(glm::vec3(0), random.Range(0.5f, 3.0f))
                .isTrigger = true;
        }
        for (int i = 0; i < 30; ++i) {
            auto& o = place(physics_test::Numbered("Walker", i), 0.02f);
            walkers.push_back(&o.AddComponent<engine::CharacterController>());
        }
        for (int i = 0; i < 10; ++i) {
            auto& o = place(physics_test::Numbered("Body", i), 1.0f);
            o.AddComponent<engine::CapsuleCollider>(glm::vec3(0), 0.4f, 1.8f).isCharacter = true;
            teleported.push_back(&o);
        }
    }

    void Frame(int frame) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.9f * static_cast<float>(i) + 0.01f * static_cast<float>(frame);
            walkers[i]->Move(glm::vec3(std::cos(a), -0.2f, std::sin(a)) * 0.12f);
        }
        // Far jumps, seen at once through the refresh.
        engine::GameObject& body = *teleported[static_cast<std::size_t>(frame) % teleported.size()];
        body.transform().SetPosition(-body.transform().position() + glm::vec3(0.5f, 0, 0.5f));
        world.Refresh(*body.GetComponent<engine::Collider>());
        if (frame % 7 == 0) {
            auto& o = engine.activeScene().CreateObject(physics_test::Numbered("Crate", frame));
            o.transform().SetPosition(glm::vec3(static_cast<float>(frame % 40) - 20.0f, 0.5f, 3.0f));
            o.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(1));
            temporary.push_back(&o);
        }
        if (frame % 11 == 5 && !temporary.empty()) {
            engine.Destroy(*temporary.front());
            temporary.erase(temporary.begin());
        }
        engine.Step(1.0f / 60.0f);
    }

    // What the queries see, as text: spheres over the yard with each mask, and rays across it.
    std::vector<std::string> Probe() const {
        std::vector<std::string> seen;
        const engine::ColliderMask masks[] = {engine::ColliderMask::All, engine::ColliderMask::Static,
                                              engine::ColliderMask::Character, engine::ColliderMask::Trigger};
        for (int x = -24; x <= 24; x += 8) {
            for (int z = -24; z <= 24; z += 8) {
                for (engine::ColliderMask mask : masks) {
                    std::string line;
                    for (const auto* c : world.OverlapSphere(glm::vec3(x, 1, z), 3.0f, mask)) {
                        line += c->gameObject().name() + " ";
                    }
                    seen.push_back(line);
                }
                const auto hit = world.Raycast(glm::vec3(x, 1, z), glm::vec3(1, 0, 0.3f), 30.0f,
                                               engine::ColliderMask::All);
                seen.push_back(hit ? hit->collider->gameObject().name() + " " + std::to_string(hit->distance)
                                   : "miss");
            }
        }
        for (const auto* w : walkers) {
            const glm::vec3 p = w->transform().position();
            seen.push_back(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        }
        return seen;
    }
};

TEST(QueryGrid, FindsWhatWalkingEveryColliderFinds) {
    QueryYard grid(engine::PhysicsWorld::Broadphase::Grid);
    QueryYard brute(engine::PhysicsWorld::Broadphase::BruteForce);
    std::size_t found = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Before the frame: queries between steps see what moved and what was added since.
        const auto seen = grid.Probe();
        ASSERT_EQ(seen, brute.Probe()) << "frame " << frame;
        for (const auto& line : seen) {
            found += line.empty() || line == "miss" ? 0 : 1;
        }
        grid.Frame(frame);
        brute.Frame(frame);
    }
    EXPECT_GT(found, 10000u) << "the yard should be busy enough to mean something";
}

} // namespace
