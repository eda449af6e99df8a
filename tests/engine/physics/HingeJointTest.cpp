#include "engine/physics/HingeJoint.h"

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

#include <cmath>

namespace {

using physics_test::PhysicsFixture;

// A door hinged at the origin about +Y: a 1.5 m leaf along +X (a thin trigger on a child), and a
// guard (character capsule, radius 0.6) standing against one face of it.
class HingeTest : public PhysicsFixture {
protected:
    engine::GameObject* door = nullptr;
    engine::GameObject* leaf = nullptr;
    engine::HingeJoint* hinge = nullptr;
    engine::GameObject* guard = nullptr;

    void MakeDoor(float minAngle, float maxAngle) {
        door = &Object("Door", glm::vec3(0));
        leaf = &engine.activeScene().CreateObject("Leaf", door);
        // Half of the 1.5 m width puts the leaf's inner edge on the hinge axis, so x runs from 0
        // to 1.5 and turning the parent swings the leaf like a door.
        leaf->transform().SetLocalPosition(glm::vec3(0.75f, 1, 0));
        Box(*leaf, glm::vec3(1.5f, 2, 0.1f), true);
        engine.BeginCreationBatch(engine.activeScene());
        hinge = &door->AddComponent<engine::HingeJoint>();
        hinge->minAngle = minAngle;
        hinge->maxAngle = maxAngle;
        engine.EndCreationBatch(engine.activeScene());
    }
    void PlaceGuard(float side) {
        // At 0.1 m from the leaf's middle plane the 0.6 m capsule overlaps the 0.1 m thick leaf
        // from the start, and side only decides which face it leans on.
        guard = &Object("Guard", glm::vec3(0.5f, 1, 0.1f * side));
        Body(*guard, 0.6f);
    }
    glm::vec3 leafCentre() const { return leaf->transform().position(); }
};

struct SideCase {
    const char* name;
    float side;          // the guard's side of the leaf (sign of its z)
    float expectedLimit; // of the door in [-40, 55]
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class PushedDoor : public HingeTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(PushedDoor, SwingsAwayFromTheCharacterAndStopsAtItsLimit) {
    MakeDoor(-40.0f, 55.0f);
    PlaceGuard(GetParam().side);
    Tick(5);
    EXPECT_TRUE(hinge->isPushed());
    // Multiplying by side folds both cases into one check: for the guard at +z the leaf's centre
    // must be below z = -0.05, which takes a turn of about 4 degrees.
    EXPECT_LT(leafCentre().z * GetParam().side, -0.05f) << "the leaf should move away from the guard";
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Tick();
        // Sampled on each tick, so that a brief swing beyond a limit is caught even if the door
        // ends up in the right place.
        lowest = std::min(lowest, hinge->angle());
        highest = std::max(highest, hinge->angle());
    }
    EXPECT_GE(lowest, -40.0f);
    EXPECT_LE(highest, 55.0f);
    EXPECT_EQ(hinge->angle(), GetParam().expectedLimit);
    EXPECT_TRUE(hinge->isPushed()) << "the guard still leans on it";
    // The leaf turned with the hinge: its centre is 0.75 m out at the limit angle.
    const float a = glm::radians(GetParam().expectedLimit);
    EXPECT_NEAR(leafCentre().x, 0.75f * std::cos(a), 1e-4f);
    EXPECT_NEAR(leafCentre().z, -0.75f * std::sin(a), 1e-4f);
}

// A positive angle turns +X towards -Z (right-handed about +Y).
INSTANTIATE_TEST_SUITE_P(Sides, PushedDoor,
                         ::testing::Values(SideCase{"FromPlusZ", 1.0f, 55.0f},
                                           SideCase{"FromMinusZ", -1.0f, -40.0f}),
                         physics_test::CaseName<SideCase>);

TEST_F(HingeTest, SpringsBackToRestWithoutOvershootOnceLeftAlone) {
    MakeDoor(-90.0f, 90.0f);
    PlaceGuard(1.0f);
    Tick(60);
    ASSERT_GT(hinge->angle(), 45.0f);
    guard->transform().SetPosition(glm::vec3(20, 1, 20));
    float lowest = hinge->angle();
    for (int i = 0; i < 150; ++i) {
        Tick();
        lowest = std::min(lowest, hinge->angle());
        ASSERT_FALSE(hinge->isPushed());
    }
    EXPECT_NEAR(hinge->angle(), 0.0f, 0.5f);
    EXPECT_GT(lowest, -0.5f) << "critically damped by default: no swing past rest";
    EXPECT_NEAR(leafCentre().z, 0.0f, 0.01f);
}

TEST_F(HingeTest, AngleEventFollowsEveryStepThatMovesTheDoor) {
    MakeDoor(0.0f, 30.0f);
    std::vector<float> angles;
    hinge->angleChanged.Subscribe([&](float a) { angles.push_back(a); });
    Tick(5);
    EXPECT_TRUE(angles.empty()) << "a door at rest raises nothing";
    PlaceGuard(1.0f);
    Tick(30); // 180 degrees per second: the 30 degree limit takes 9 steps
    ASSERT_FALSE(angles.empty());
    // At 3.6 degrees a step, eight steps give 28.8 and the ninth is cut to 30; the other 21 ticks
    // at the limit must raise nothing.
    EXPECT_EQ(angles.size(), 9u);
    EXPECT_EQ(angles.back(), 30.0f);
    for (std::size_t i = 1; i < angles.size(); ++i) {
        EXPECT_GT(angles[i], angles[i - 1]);
    }
}

TEST_F(HingeTest, DisabledHingeHoldsItsAngle) {
    MakeDoor(-90.0f, 90.0f);
    PlaceGuard(1.0f);
    Tick(10);
    const float held = hinge->angle();
    ASSERT_GT(held, 10.0f);
    // The guard still overlaps the leaf here, so the exact comparison below shows that neither
    // push nor spring acts on a disabled hinge.
    hinge->SetEnabled(false);
    Tick(20);
    EXPECT_EQ(hinge->angle(), held);
}

TEST_F(HingeTest, StaticCollidersAndTriggersDoNotPushIt) {
    MakeDoor(-90.0f, 90.0f);
    auto& crate = Object("Crate", glm::vec3(0.5f, 1, 0.3f));
    Box(crate, glm::vec3(0.5f));
    auto& zone = Object("Zone", glm::vec3(0.5f, 1, -0.3f));
    Box(zone, glm::vec3(0.5f), true);
    Tick(20);
    EXPECT_EQ(hinge->angle(), 0.0f);
}

TEST_F(HingeTest, DoorWithoutATriggerWarnsAndStaysAtRest) {
    engine::LogCapture capture;
    auto& plain = Object("Gate", glm::vec3(0));
    auto& joint = plain.AddComponent<engine::HingeJoint>();
    Tick(5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Gate' has no trigger collider"));
    EXPECT_EQ(joint.angle(), 0.0f);
}

} // namespace
