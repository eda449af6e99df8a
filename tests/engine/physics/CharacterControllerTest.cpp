/*
 * Drives a character controller against static shapes and checks where it ends up, what it reports
 * touching and whether it counts as grounded. The fixture lays a floor and spawns one player; a
 * test adds its obstacles and then either walks the player frame by frame or calls Move directly
 * when gravity would blur the result. Walking turns a velocity into one displacement per frame,
 * adds a fall speed kept in the fixture, and runs an engine frame after each move. Most expected
 * positions are the obstacle's face less the capsule radius and the skin width.
 */
#include "engine/physics/CharacterController.h"

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/RampCollider.h"

#include <cmath>
#include <functional>

namespace {

using physics_test::PhysicsFixture;
using physics_test::Recorder;

// Seconds per frame; Move takes a displacement, so velocities are multiplied by this first.
// Walking for 3 s is 150 frames.
constexpr float kDt = 0.02f;

// A 100 m floor whose top is at y = 0, and a player (radius 0.5, height 2, feet at the origin of
// its object) standing on it at `start`.
class ControllerTest : public PhysicsFixture {
protected:
    engine::GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
    // Downward speed in metres per second, carried from frame to frame and from one Walk to the
    // next; moving the player by its transform does not reset it.
    float fallSpeed = 0.0f;

    void SetUp() override {
        // The box is 1 m thick and centred at -0.5, which puts its top at y = 0.
        auto& floor = Object("Floor", glm::vec3(0, -0.5f, 0));
        Box(floor, glm::vec3(100, 1, 100));
        Spawn(glm::vec3(0, 0.02f, 0));
    }
    // Sets both pointers that the helpers use, so it has to run before feet(), Frame or Walk.
    void Spawn(const glm::vec3& feet) {
        player = &Object("Player", feet);
        controller = &player->AddComponent<engine::CharacterController>();
    }
    glm::vec3 feet() const { return player->transform().position(); }

    // One frame: horizontal velocity plus the caller's gravity, then the engine's frame.
    engine::MoveContacts Frame(const glm::vec3& velocity) {
        // Uses the grounded state left by the previous Move. On the ground a steady 1 m/s presses
        // the capsule down 0.02 m per frame so that contact is found again; in the air the speed
        // grows by about 0.196 m/s each frame.
        fallSpeed = controller->isGrounded() ? 1.0f : fallSpeed + 9.81f * kDt;
        const auto flags = controller->Move(velocity * kDt - glm::vec3(0, fallSpeed * kDt, 0));
        // Runs after Move, so the engine's frame, including trigger events, sees the new position.
        Tick();
        return flags;
    }
    // Walks for `seconds`; `check` runs after every frame.
    engine::MoveContacts Walk(const glm::vec3& velocity, float seconds,
                              const std::function<void()>& check = {}) {
        engine::MoveContacts seen;
        // Rounds instead of truncating: a quotient just under a whole number would otherwise lose
        // a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            const auto f = Frame(velocity);
            // Flags add up over the walk: a side touched in a single frame stays set in the
            // result.
            seen.sides |= f.sides;
            seen.above |= f.above;
            seen.below |= f.below;
            // An empty std::function throws when called, so the default argument has to be
            // skipped.
            if (check) {
                check();
            }
        }
        return seen;
    }
};

// ---------------------------------------------------------------- walls

struct WallCase {
    const char* name;
    float yawDegrees;   // the wall turned about Y
    float thickness;    // metres
    glm::vec3 velocity; // metres per second, pushing into the wall at an angle
    float seconds;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class SlideAlongWall : public ControllerTest, public ::testing::WithParamInterface<WallCase> {};

// Places a wall at a given yaw and walks into it at an angle. The component into the wall must be
// stopped at the clearance, while the component along it must be kept in full.
TEST_P(SlideAlongWall, KeepsTheMotionAlongTheWallAndNeverPassesThrough) {
    const WallCase& c = GetParam();
    // The wall's face towards the player passes through (2.5, 0, 0) turned by the yaw.
    const glm::quat yaw = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0));
    // Unit vector from the wall towards the player. Distances measured along it are positive on
    // the player's side and would turn negative past the face.
    const glm::vec3 normal = yaw * glm::vec3(-1, 0, 0);
    const glm::vec3 facePoint = yaw * glm::vec3(2.5f, 0, 0);
    // The centre lies half a thickness behind the face: with yaw 0 and 1 m thickness, the face is
    // at x = 2.5 and the centre at x = 3. Raising it 1.5 m stands the 3 m box on the floor.
    auto& wall = Object("Wall", facePoint - normal * (0.5f * c.thickness) + glm::vec3(0, 1.5f, 0));
    wall.transform().SetRotation(yaw);
    Box(wall, glm::vec3(c.thickness, 3, 40));

    const float clearance = controller->radius + controller->skinWidth;
    float closest = 1e9f;
    // Records the smallest distance over all frames, so a brief dip into the wall is caught even
    // if the capsule is pushed out again later.
    const auto seen = Walk(c.velocity, c.seconds,
                           [&] { closest = std::min(closest, glm::dot(feet() - facePoint, normal)); });
    EXPECT_TRUE(seen.sides);
    EXPECT_GE(closest, clearance - 2e-3f) << "the capsule reached into the wall";
    EXPECT_LE(closest, clearance + 2e-3f) << "it should end up pressed against the wall";
    // Along the wall it moves as if the wall were not there (after reaching it, and before).
    const glm::vec3 along = glm::normalize(c.velocity - normal * glm::dot(c.velocity, normal));
    // Speed along the wall times time, with the part into the wall removed. In the Straight case
    // (2, 0, 2) leaves 2 m/s along z, so 6 m in 3 s, with 2 percent or 0.12 m allowed.
    const float expected = glm::dot(c.velocity, along) * c.seconds;
    EXPECT_NEAR(glm::dot(feet(), along), expected, 0.02f * expected);
    EXPECT_NEAR(feet().y, controller->skinWidth, 2e-3f);
}

// Each case pushes well past the 1.98 m that separate the player from contact: 6, about 4.4, 12
// and 15 m towards the wall.
INSTANTIATE_TEST_SUITE_P(Walls, SlideAlongWall,
                         ::testing::Values(WallCase{"Straight", 0.0f, 1.0f, glm::vec3(2, 0, 2), 3.0f},
                                           WallCase{"Turned", 30.0f, 1.0f, glm::vec3(2, 0, 0.5f), 3.0f},
                                           WallCase{"SteepAngle", 0.0f, 1.0f, glm::vec3(4, 0, 0.4f), 3.0f},
                                           // 0.6 m per frame against a 5 cm wall.
                                           WallCase{"ThinWallFast", 0.0f, 0.05f, glm::vec3(30, 0, 3), 0.5f}),
                         physics_test::CaseName<WallCase>);

// Both faces are at 2.5 m and the walk would cover 6 m on each axis. The capsule must stop 0.52 m
// (radius plus skin) from both, without one wall's push driving it into the other.
TEST_F(ControllerTest, CornerOfTwoWallsHoldsTheCapsule) {
    auto& a = Object("WallA", glm::vec3(3, 1.5f, 0));
    Box(a, glm::vec3(1, 3, 10));
    auto& b = Object("WallB", glm::vec3(0, 1.5f, 3));
    Box(b, glm::vec3(10, 3, 1));
    Walk(glm::vec3(3, 0, 3), 2.0f);
    EXPECT_NEAR(feet().x, 2.5f - 0.52f, 2e-3f);
    EXPECT_NEAR(feet().z, 2.5f - 0.52f, 2e-3f);
}

TEST_F(ControllerTest, JumpingIntoACeilingStopsUnderIt) {
    auto& ceiling = Object("Ceiling", glm::vec3(0, 3.5f, 0));
    Box(ceiling, glm::vec3(10, 1, 10));
    // One direct move with no gravity. Unhindered, it would carry the head from about 2 m to 7 m,
    // right through the ceiling slab between 3 and 4 m.
    const auto flags = controller->Move(glm::vec3(0, 5, 0));
    EXPECT_TRUE(flags.above);
    EXPECT_FALSE(flags.below);
    // Head (feet + 2) stays a skin below the ceiling at y = 3.
    EXPECT_NEAR(feet().y, 3.0f - 2.0f - controller->skinWidth, 2e-3f);
}

// ---------------------------------------------------------------- ground

TEST_F(ControllerTest, FallsOntoTheFloorAndStaysGroundedUnderADownwardPull) {
    player->transform().SetPosition(glm::vec3(1, 1.5f, 2));
    // Falling about 1.5 m takes some 0.55 s, so one second leaves time to land and settle.
    Walk(glm::vec3(0), 1.0f);
    ASSERT_TRUE(controller->isGrounded());
    // Checked frame by frame, since a grounded state that flickers would be hidden in the flags
    // Walk adds up. x and z are compared exactly: a pure downward pull must not make the capsule
    // drift at all.
    for (int i = 0; i < 100; ++i) {
        const auto flags = Frame(glm::vec3(0));
        ASSERT_TRUE(flags.below) << "frame " << i;
        ASSERT_TRUE(controller->isGrounded());
        ASSERT_FALSE(flags.sides);
        ASSERT_NEAR(feet().y, controller->skinWidth, 1e-3f);
        ASSERT_EQ(feet().x, 1.0f);
        ASSERT_EQ(feet().z, 2.0f);
    }
}

// The player is set 50 m up, where a 0.1 m move down meets nothing.
TEST_F(ControllerTest, WalkingOffALedgeIsNotGrounded) {
    player->transform().SetPosition(glm::vec3(0, 50.0f, 0));
    EXPECT_FALSE(controller->Move(glm::vec3(0, -0.1f, 0)).below);
    EXPECT_FALSE(controller->isGrounded());
}

// ---------------------------------------------------------------- ramps and steps

struct RampCase {
    const char* name;
    float slopeDegrees;
    bool climbs;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const RampCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkUpRamp : public ControllerTest, public ::testing::WithParamInterface<RampCase> {};

// A ramp rising 3 m along +Z from z = 2 to an upper floor (top at y = 3) beyond it.
TEST_P(WalkUpRamp, ClimbsSlopesUpToTheLimitAndRefusesSteeperOnes) {
    const float rise = 3.0f;
    // Horizontal length for the given angle at a fixed 3 m rise: about 5.2 m at 30 degrees and 1.7
    // m at 60.
    const float run = rise / std::tan(glm::radians(GetParam().slopeDegrees));
    auto& ramp = Object("Ramp", glm::vec3(0, 0, 2));
    ramp.AddComponent<engine::RampCollider>(glm::vec3(0, rise / 2, run / 2), run, 6.0f, rise);
    // Its top is at 2.5 + 0.5 = 3 and its near edge at z = 2 + run, flush with the ramp's upper
    // end.
    auto& upper = Object("Upper", glm::vec3(0, 2.5f, 2 + run + 5));
    Box(upper, glm::vec3(6, 1, 10));

    const float speed = 3.0f;
    // Time for run + 4 metres from z = 0, which ends 2 m beyond the ramp's top edge; the check
    // below asks for 1 m.
    const float seconds = (run + 4.0f) / speed;
    float highest = 0.0f;
    Walk(glm::vec3(0, 0, speed), seconds, [&] {
        highest = std::max(highest, feet().y);
        // Never above the slope under it (by more than the skin and a little rounding).
        const float slopeTop = std::clamp((feet().z + 0.5f - 2.0f) / run, 0.0f, 1.0f) * rise;
        // The slope is sampled a capsule radius ahead of the feet, because the round bottom
        // touches a rising slope in front of them; clamping gives 0 before the ramp and 3 beyond
        // it. ASSERT inside a lambda only leaves the lambda, so the walk goes on after a failure.
        ASSERT_LE(feet().y, slopeTop + 0.05f);
    });
    if (GetParam().climbs) {
        EXPECT_NEAR(feet().y, rise + controller->skinWidth, 5e-3f);
        EXPECT_GT(feet().z, 2 + run + 1.0f);
        EXPECT_TRUE(controller->isGrounded());
    } else {
        // Uses the highest point of the whole walk, so climbing partway and sliding back would
        // fail too.
        EXPECT_LT(highest, 0.2f);
        EXPECT_LT(feet().z, 2.0f);
        // Not even by pushing into it with no pull down at all.
        for (int i = 0; i < 100; ++i) {
            controller->Move(glm::vec3(0, 0, speed * kDt));
        }
        EXPECT_LT(feet().y, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, WalkUpRamp,
                         ::testing::Values(RampCase{"Degrees20", 20.0f, true},
                                           RampCase{"Degrees30", 30.0f, true},
                                           RampCase{"Degrees42", 42.0f, true},
                                           RampCase{"Degrees50", 50.0f, false},
                                           RampCase{"Degrees60", 60.0f, false}),
                         physics_test::CaseName<RampCase>);

TEST_F(ControllerTest, SteepSlopeIsAWallEvenInTheAir) {
    auto& ramp = Object("Ramp", glm::vec3(0, 0, 2));
    const float run = 3.0f / std::tan(glm::radians(60.0f));
    ramp.AddComponent<engine::RampCollider>(glm::vec3(0, 1.5f, run / 2), run, 6.0f, 3.0f);
    player->transform().SetPosition(glm::vec3(0, 1.0f, 0)); // never moved: not grounded
    engine::MoveContacts last;
    for (int i = 0; i < 100; ++i) {
        // Calls Move without the fixture's gravity, so the only thing that could change the height
        // is the slope itself. The 100 moves add up to 6 m, far more than the distance to the
        // ramp.
        last = controller->Move(glm::vec3(0, 0, 0.06f));
    }
    EXPECT_TRUE(last.sides);
    EXPECT_FALSE(last.below);
    EXPECT_NEAR(feet().y, 1.0f, 1e-4f) << "pushed out sideways, never up the slope";
}

TEST_F(ControllerTest, WalksDownARampAndAStepWithoutLeavingTheGround) {
    const float run = 3.0f / std::tan(glm::radians(30.0f));
    auto& ramp = Object("Ramp", glm::vec3(0, 0, 0));
    ramp.transform().SetEulerAngles(glm::vec3(0, 180, 0)); // climbs towards -Z: top at z = 0, foot at z = run
    // The half turn maps the local centre at -run / 2 to world +run / 2, so the ramp spans z = 0
    // to run and joins the top platform at z = 0.
    ramp.AddComponent<engine::RampCollider>(glm::vec3(0, 1.5f, -run / 2), run, 6.0f, 3.0f);
    auto& top = Object("Top", glm::vec3(0, 2.5f, -5));
    Box(top, glm::vec3(6, 1, 10));
    auto& step = Object("Step", glm::vec3(0, 0.1f, run + 2));
    Box(step, glm::vec3(6, 0.2f, 4)); // a 20 cm step down at z = run + 4
    player->transform().SetPosition(glm::vec3(0, 3.2f, -1));
    Walk(glm::vec3(0), 0.5f);
    ASSERT_TRUE(controller->isGrounded());
    ASSERT_NEAR(feet().y, 3.02f, 5e-3f);
    int airborne = 0;
    // Covers run + 7 metres from z = -1, ending 2 m past the step's edge. On this slope the ground
    // drops about 0.035 m per frame while Frame pulls down only 0.02 m, and the step drops 0.2 m
    // at once, so staying grounded takes more than the pull alone.
    Walk(glm::vec3(0, 0, 3), (run + 7.0f) / 3.0f, [&] { airborne += controller->isGrounded() ? 0 : 1; });
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(feet().z, run + 5.0f);
    EXPECT_NEAR(feet().y, controller->skinWidth, 5e-3f);
}

struct StepCase {
    const char* name;
    float boxHeight;
    float stepOffset;
    bool stepsUp;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepOntoBox : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOntoBox, StepsOntoLedgesUpToTheStepOffset) {
    const StepCase& c = GetParam();
    // Set before the walk, as each case tests its own offset instead of the default.
    controller->stepOffset = c.stepOffset;
    auto& box = Object("Step", glm::vec3(0, c.boxHeight / 2, 4));
    Box(box, glm::vec3(4, c.boxHeight, 4)); // front face at z = 2
    // Five metres of walking: a player that steps up ends near z = 5, still on the box, which
    // spans z = 2 to 6.
    Walk(glm::vec3(0, 0, 2), 2.5f);
    if (c.stepsUp) {
        EXPECT_NEAR(feet().y, c.boxHeight + controller->skinWidth, 5e-3f);
        EXPECT_GT(feet().z, 3.0f);
        EXPECT_TRUE(controller->isGrounded());
    } else {
        EXPECT_NEAR(feet().y, controller->skinWidth, 5e-3f);
        // The bottom of the capsule is round, so it meets a low edge closer to the feet than its
        // full radius: roughly 0.43 m ahead for a 0.25 m ledge. The bound of 1.8 leaves room for
        // that.
        EXPECT_LT(feet().z, 2.0f - 0.2f);
    }
}

// Step25cm and NoStepOffset25cm use the same box and differ only in the offset, which shows that
// the offset is what lets the player up.
INSTANTIATE_TEST_SUITE_P(Heights, StepOntoBox,
                         ::testing::Values(StepCase{"Low10cm", 0.10f, 0.3f, true},
                                           StepCase{"Step25cm", 0.25f, 0.3f, true},
                                           StepCase{"AboveOffset35cm", 0.35f, 0.3f, false},
                                           StepCase{"Box50cm", 0.50f, 0.3f, false},
                                           StepCase{"NoStepOffset25cm", 0.25f, 0.0f, false}),
                         physics_test::CaseName<StepCase>);

// ---------------------------------------------------------------- what it collides with

TEST_F(ControllerTest, TriggersAndCharacterBodiesDoNotBlockItButTheTriggerSeesIt) {
    auto& zone = Object("Zone", glm::vec3(0, 1, 3));
    Box(zone, glm::vec3(3, 2, 1), true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    auto& agent = Object("Agent", glm::vec3(0, 1, 6));
    Body(agent);
    // At 3 m/s for 3 s the path runs through the zone at z = 3 and the agent at z = 6. Ending at 9
    // m means neither slowed it.
    Walk(glm::vec3(0, 0, 3), 3.0f);
    EXPECT_NEAR(feet().z, 9.0f, 0.05f);
    // Exactly one of each: staying inside for many frames must not raise the enter event again.
    EXPECT_EQ(zoneLog.Count("enter:Player"), 1);
    EXPECT_EQ(zoneLog.Count("exit:Player"), 1);
}

TEST_F(ControllerTest, StaticSphereAndCapsuleAreObstaclesToo) {
    auto& pillar = Object("Pillar", glm::vec3(0, 2, 3));
    pillar.AddComponent<engine::CapsuleCollider>(glm::vec3(0), 0.5f, 4.0f);
    auto& ball = Object("Ball", glm::vec3(-5, 0.5f, 3));
    Sphere(ball, 1.0f);
    Walk(glm::vec3(0, 0, 2), 2.0f);
    // Both capsules have radius 0.5, so their axes stay 1 m plus the 0.02 m skin apart. Unblocked,
    // the walk would end at z = 4.
    EXPECT_NEAR(feet().z, 3.0f - 1.02f, 2e-3f);
    player->transform().SetPosition(glm::vec3(-5, 0.02f, 0));
    Walk(glm::vec3(0, 0, 2), 2.0f);
    EXPECT_LT(feet().z, 3.0f - 1.0f);
}

// ---------------------------------------------------------------- switched off

struct OffCase {
    const char* name;
    // Takes the object rather than the controller, because the cases are created before any
    // fixture has spawned a player.
    std::function<void(engine::GameObject&, bool)> setOn;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const OffCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOff : public ControllerTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOff, MoveDoesNothingUntilSwitchedBackOn) {
    // Grounds the player first, so that losing the grounded state while switched off is a real
    // change.
    Walk(glm::vec3(0), 0.2f);
    ASSERT_TRUE(controller->isGrounded());
    GetParam().setOn(*player, false);
    const glm::vec3 before = feet();
    const auto flags = controller->Move(glm::vec3(1, -1, 1));
    EXPECT_FALSE(flags.any());
    EXPECT_EQ(feet(), before);
    EXPECT_FALSE(controller->isGrounded());
    GetParam().setOn(*player, true);
    // The small downward part presses onto the floor again, since the grounded state has to be
    // regained by a move after switching back on.
    controller->Move(glm::vec3(1, -0.1f, 0));
    EXPECT_NEAR(feet().x, before.x + 1.0f, 1e-4f);
    EXPECT_TRUE(controller->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOff,
    ::testing::Values(OffCase{"DisabledComponent",
                              [](engine::GameObject& o, bool on) {
                                  o.GetComponent<engine::CharacterController>()->SetEnabled(on);
                              }},
                      OffCase{"InactiveObject",
                              [](engine::GameObject& o, bool on) {
                                  o.SetActive(on);
                              }}),
    physics_test::CaseName<OffCase>);

TEST_F(ControllerTest, NonFiniteMoveIsIgnoredWithAWarning) {
    engine::LogCapture capture;
    const glm::vec3 before = feet();
    controller->Move(glm::vec3(std::nanf(""), 0, 0));
    // This also catches a position that turned into NaN, because NaN compares unequal to
    // everything.
    EXPECT_EQ(feet(), before);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "ignored a non-finite move"));
}

} // namespace
