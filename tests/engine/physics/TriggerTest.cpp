/*
 * Drives the enter, stay and exit moments of triggers one physics step at a time and checks what
 * both sides of a pair hear. The tests place objects through the fixture, move them by setting
 * positions, call Tick, and then compare the text lines collected by Recorder components, such as
 * "enter:Walker". Parameterised suites vary the collider shape, the roles and the way a side is
 * switched off, while Mutator components change the world from inside the moments. Another suite
 * steps two scenes built from the same seed, one per broadphase, and requires equal logs.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RampCollider.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>

namespace {

using physics_test::PhysicsFixture;
using physics_test::Recorder;
using physics_test::WellFormed;

// Gives the tests without parameters the shared fixture under a suite name of their own and adds
// no state.
class TriggerTest : public PhysicsFixture {};

// ---------------------------------------------------------------- walking through

struct WalkCase {
    const char* name;
    // Builds the trigger on an object named "Zone" and returns it.
    std::function<engine::GameObject&(engine::Scene&)> makeZone;
    int ticksInside; // positions with the capsule (radius 0.5) overlapping the trigger
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings the ::testing::Test base, so just the parameter interface is mixed
// in; TestWithParam would add a second Test base.
class WalkThroughTrigger : public PhysicsFixture, public ::testing::WithParamInterface<WalkCase> {};

// The walker crosses the zone once, from x = -5.05 to 5.05 in 102 steps. In the Box case k = 36 to
// 65 gives x = -1.45 to 1.45, so 30 ticks overlap: one enter, 29 stays, and then the exit on the
// tick at 1.55.
TEST_P(WalkThroughTrigger, GivesOneEnterAStayEachLaterTickInsideAndOneExitOnBothSides) {
    auto& zone = GetParam().makeZone(engine.activeScene());
    auto& zoneLog = zone.AddComponent<Recorder>();
    auto& walker = Object("Walker", glm::vec3(-5.05f, 0.0f, 0.0f));
    Body(walker);
    auto& walkerLog = walker.AddComponent<Recorder>();

    int overlappingTicks = 0;
    for (int k = 0; k <= 101; ++k) {
        // The extra 0.05 puts the positions midway between multiples of 0.1. A reach of 1.5 or 2.0
        // m therefore never coincides with a sampled position, where rounding would decide the
        // result.
        walker.transform().SetPosition(glm::vec3(-5.05f + 0.1f * static_cast<float>(k), 0.0f, 0.0f));
        Tick();
        // The bool adds 0 or 1. This count comes from asking the world directly, so a wrong
        // ticksInside can be told apart from moments that were delivered wrongly.
        overlappingTicks += world().AreOverlapping(*zone.GetComponent<engine::Collider>(),
                                                   *walker.GetComponent<engine::Collider>());
    }
    EXPECT_EQ(overlappingTicks, GetParam().ticksInside);
    // Both sides are held to the same numbers; only the name they must report differs, since each
    // log names the other object.
    for (auto* log : {&zoneLog, &walkerLog}) {
        const std::string other = log == &zoneLog ? "Walker" : "Zone";
        EXPECT_EQ(log->Count("enter:" + other), 1);
        EXPECT_EQ(log->Count("stay:" + other), GetParam().ticksInside - 1);
        EXPECT_EQ(log->Count("exit:" + other), 1);
        EXPECT_TRUE(WellFormed(log->About(other)));
        // One enter, ticksInside - 1 stays and one exit make ticksInside + 1 lines, so a line of
        // any other kind fails here.
        EXPECT_EQ(log->log.size(), static_cast<std::size_t>(GetParam().ticksInside + 1));
    }
}

// The callback has to return the very component it added, because the trigger flag is set through
// that reference. That is why the lambdas below spell out their return types: a deduced one would
// drop the reference.
engine::GameObject& ZoneWith(engine::Scene& scene,
                             const std::function<engine::Collider&(engine::GameObject&)>& add) {
    auto& zone = scene.CreateObject("Zone");
    add(zone).isTrigger = true;
    return zone;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WalkThroughTrigger,
    ::testing::Values(
        // Reach 1.5 m: x in (-1.5, 1.5) holds 30 of the positions -5.05 + 0.1 k.
        WalkCase{"Box",
                 [](engine::Scene& s) -> engine::GameObject& {
                     return ZoneWith(s, [](engine::GameObject& o) -> engine::Collider& {
                         return o.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(2));
                     });
                 },
                 30},
        WalkCase{"Sphere",
                 [](engine::Scene& s) -> engine::GameObject& {
                     return ZoneWith(s, [](engine::GameObject& o) -> engine::Collider& {
                         return o.AddComponent<engine::SphereCollider>(glm::vec3(0), 1.0f);
                     });
                 },
                 30},
        WalkCase{"Capsule",
                 [](engine::Scene& s) -> engine::GameObject& {
                     // Radius 1.0 plus the walker's 0.5 gives the same 1.5 m reach as the box and
                     // the sphere. The height of 4 adds nothing, as the walk runs across the
                     // capsule's axis.
                     return ZoneWith(s, [](engine::GameObject& o) -> engine::Collider& {
                         return o.AddComponent<engine::CapsuleCollider>(glm::vec3(0), 1.0f, 4.0f);
                     });
                 },
                 30},
        // Turned 45 degrees: the corner reaches sqrt(2) + 0.5 = 1.914 m, 38 positions.
        WalkCase{"TurnedBox",
                 [](engine::Scene& s) -> engine::GameObject& {
                     return ZoneWith(s, [](engine::GameObject& o) -> engine::Collider& {
                         // The walk runs straight at a corner of the turned box, so half the
                         // diagonal counts instead of half the width. The sampled position 1.85 is
                         // inside the reach of 1.914 and 1.95 is outside.
                         o.transform().SetEulerAngles(glm::vec3(0, 45, 0));
                         return o.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(2));
                     });
                 },
                 38},
        // A box 2 m wide on a child of a parent scaled 1.5 along x: reach 2.0 m, 40 positions.
        WalkCase{"ScaledParent",
                 [](engine::Scene& s) -> engine::GameObject& {
                     // Built by hand because ZoneWith makes an object without a parent. Half the
                     // width, 1 m, becomes 1.5 m under the parent's scale, and the walker's radius
                     // adds 0.5.
                     auto& parent = s.CreateObject("Cart");
                     parent.transform().SetLocalScale(glm::vec3(1.5f, 1, 1));
                     auto& zone = s.CreateObject("Zone", &parent);
                     zone.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(2)).isTrigger = true;
                     return zone;
                 },
                 40}),
    physics_test::CaseName<WalkCase>);

// The first tick writes the enter and each later one a single stay, so after pass i the log holds
// i + 2 lines: two after the first pass, 51 after the last.
TEST_F(TriggerTest, StandingInsideGivesAStayEveryTickAfterTheEnter) {
    auto& zone = Object("Zone", glm::vec3(0.0f));
    Box(zone, glm::vec3(4), true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    auto& guard = Object("Guard", glm::vec3(0.5f, 0, 0));
    Body(guard);

    Tick();
    EXPECT_EQ(zoneLog.log, std::vector<std::string>{"enter:Guard"});
    for (int i = 0; i < 50; ++i) {
        Tick();
        ASSERT_EQ(zoneLog.log.size(), static_cast<std::size_t>(i + 2));
        EXPECT_EQ(zoneLog.log.back(), "stay:Guard");
    }
    // Frames shorter than the fixed step: stays follow physics steps, not frames.
    zoneLog.log.clear();
    // Ten frames of 0.01 s make 0.1 s, and the five stays expected match a fixed step of 0.02 s.
    engine.StepFrames(10, 0.01f);
    EXPECT_EQ(zoneLog.Count("stay:Guard"), 5);
}

// A spans x = -1 to 1 and B spans 0 to 2, so the triggers overlap each other as well. With a
// radius of 0.5 the walker enters A at -1.45 and B at -0.45, then leaves A at 1.55 and B at 2.55,
// which is the order checked at the end.
TEST_F(TriggerTest, TwoOverlappingTriggersEachGetTheirOwnEnterAndExitAndNothingFromEachOther) {
    auto& a = Object("A", glm::vec3(0, 0, 0));
    Box(a, glm::vec3(2), true);
    auto& aLog = a.AddComponent<Recorder>();
    auto& b = Object("B", glm::vec3(1, 0, 0));
    Sphere(b, 1.0f, true);
    auto& bLog = b.AddComponent<Recorder>();
    auto& walker = Object("Walker", glm::vec3(-4, 0, 0));
    Body(walker);
    auto& walkerLog = walker.AddComponent<Recorder>();

    for (int k = 0; k <= 80; ++k) {
        walker.transform().SetPosition(glm::vec3(-4.05f + 0.1f * static_cast<float>(k), 0, 0));
        Tick();
    }
    for (auto* log : {&aLog, &bLog}) {
        EXPECT_EQ(log->Count("enter:Walker"), 1);
        EXPECT_EQ(log->Count("exit:Walker"), 1);
        EXPECT_TRUE(WellFormed(log->About("Walker")));
        EXPECT_TRUE(log->About(log == &aLog ? "B" : "A").empty()) << "triggers never pair with triggers";
    }
    // Stays are dropped so that only the changes remain. With a start position of 0, rfind can
    // match at the front of the line only, which makes it a prefix test.
    std::vector<std::string> order;
    for (const auto& line : walkerLog.log) {
        if (line.rfind("stay", 0) != 0) {
            order.push_back(line);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"enter:A", "enter:B", "exit:A", "exit:B"}));
}

// A ends at x = 1, B begins at 3 and the walker's radius is 0.3, so the jump from 0 to 4 ends one
// pair and starts the other within a single step. The first Tick is needed to have a pair with A
// at all. Comparing the whole log fixes the exit ahead of the enter.
TEST_F(TriggerTest, CrossingIntoTheNextZoneInOneStepLeavesBeforeEntering) {
    auto& a = Object("A", glm::vec3(0, 0, 0));
    Box(a, glm::vec3(2), true);
    auto& b = Object("B", glm::vec3(4, 0, 0));
    Box(b, glm::vec3(2), true);
    auto& walker = Object("Walker", glm::vec3(0, 0, 0));
    Body(walker, 0.3f);
    auto& log = walker.AddComponent<Recorder>();
    Tick();
    walker.transform().SetPosition(glm::vec3(4, 0, 0));
    Tick();
    EXPECT_EQ(log.log, (std::vector<std::string>{"enter:A", "exit:A", "enter:B"}));
}

// ---------------------------------------------------------------- who pairs with whom

struct RoleCase {
    const char* name;
    engine::ColliderRole first;
    engine::ColliderRole second;
    // When false, both logs must stay empty about the other object even though the shapes overlap.
    bool reported;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const RoleCase& c, std::ostream* os) {
    *os << c.name;
}

class RolePairs : public PhysicsFixture, public ::testing::WithParamInterface<RoleCase> {};

// Two boxes 2 m wide with centres 1 m apart overlap by 1 m in each case, so the roles alone decide
// the outcome. Three ticks then give one enter and two stays, or nothing, and both sides must
// agree.
TEST_P(RolePairs, OnlyTriggersWithNonTriggersAreReported) {
    auto make = [&](const char* name, engine::ColliderRole role, float x) -> Recorder& {
        auto& o = Object(name, glm::vec3(x, 0, 0));
        // A role is set through two flags: the trigger flag goes in through Box and the character
        // flag on the next line. Static is what remains when neither is set.
        auto& c = Box(o, glm::vec3(2), role == engine::ColliderRole::Trigger);
        c.isCharacter = role == engine::ColliderRole::Character;
        return o.AddComponent<Recorder>();
    };
    Recorder& first = make("First", GetParam().first, 0.0f);
    Recorder& second = make("Second", GetParam().second, 1.0f);
    Tick(3);
    const std::vector<std::string> expected =
        GetParam().reported ? std::vector<std::string>{"enter", "stay", "stay"} : std::vector<std::string>{};
    EXPECT_EQ(first.About("Second"), expected);
    EXPECT_EQ(second.About("First"), expected);
}

using Role = engine::ColliderRole;
INSTANTIATE_TEST_SUITE_P(Roles, RolePairs,
                         ::testing::Values(RoleCase{"TriggerCharacter", Role::Trigger, Role::Character, true},
                                           RoleCase{"TriggerStatic", Role::Trigger, Role::Static, true},
                                           RoleCase{"TriggerTrigger", Role::Trigger, Role::Trigger, false},
                                           RoleCase{"StaticCharacter", Role::Static, Role::Character, false},
                                           RoleCase{"CharacterCharacter", Role::Character, Role::Character,
                                                    false}),
                         physics_test::CaseName<RoleCase>);

// The trigger sphere of radius 2 surrounds the capsule on its own object, so the two would overlap
// if they were compared. The zero overlap count shows that the pair is not tracked at all, rather
// than tracked and left unreported.
TEST_F(TriggerTest, CollidersOnTheSameObjectNeverPair) {
    auto& agent = Object("Agent", glm::vec3(0));
    Body(agent);
    Sphere(agent, 2.0f, true);
    auto& log = agent.AddComponent<Recorder>();
    Tick(3);
    EXPECT_TRUE(log.log.empty());
    EXPECT_EQ(world().overlapCount(), 0u);
}

TEST_F(TriggerTest, DisabledComponentsOfAnObjectAreSkippedAndTheOthersStillCalled) {
    auto& zone = Object("Zone", glm::vec3(0));
    Box(zone, glm::vec3(2), true);
    auto& off = zone.AddComponent<Recorder>();
    auto& on = zone.AddComponent<Recorder>();
    off.SetEnabled(false);
    auto& walker = Object("Walker", glm::vec3(0));
    Body(walker);
    Tick(2);
    // The one line that follows from SetEnabled(false) is all this recorder may hold, so neither
    // the enter nor the stay reached it, although the second recorder on the same object got both.
    EXPECT_EQ(off.log, std::vector<std::string>{"off:*"});
    EXPECT_EQ(on.log, (std::vector<std::string>{"enter:Walker", "stay:Walker"}));
}

// ---------------------------------------------------------------- switching off

struct SwitchOffCase {
    const char* name;
    bool zoneSide; // switch off the trigger's side, else the walker's
    // Gets the engine as well as the object, because destroying goes through Engine::Destroy.
    std::function<void(engine::Engine&, engine::GameObject&)> switchOff;
    std::function<void(engine::GameObject&)> switchOn; // null: cannot come back
    bool offSideHearsExit; // the switched-off side still has live components that hear the exit
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const SwitchOffCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchOff : public PhysicsFixture, public ::testing::WithParamInterface<SwitchOffCase> {};

// Three ticks establish the pair, then one side is switched off, and five more ticks would reveal
// a repeated exit or a late stay. The side left on must end with exactly one exit, and the world
// must hold no pair.
TEST_P(SwitchOff, SettlesWithOneExitOnBothSidesThenTouchesNothing) {
    const SwitchOffCase& c = GetParam();
    auto& zone = Object("Zone", glm::vec3(0));
    Box(zone, glm::vec3(4), true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    auto& walker = Object("Walker", glm::vec3(0));
    Body(walker);
    auto& walkerLog = walker.AddComponent<Recorder>();
    Tick(3);

    engine::GameObject& target = c.zoneSide ? zone : walker;
    Recorder& liveLog = c.zoneSide ? walkerLog : zoneLog;
    // Copied into a string before the switch-off, since the target may be gone by the time the log
    // keys are built from its name.
    const std::string targetName = target.name();
    const std::string liveName = c.zoneSide ? "Walker" : "Zone";
    const Recorder* offLog = &(c.zoneSide ? zoneLog : walkerLog);
    // Tells afterwards whether the target survived. Both target and offLog may refer to destroyed
    // objects after the switch-off, so they are used only where this Ref tests true.
    engine::Ref<engine::GameObject> targetRef(target);
    c.switchOff(engine, target);
    Tick(5);

    const auto live = liveLog.About(targetName);
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.back(), "exit");
    EXPECT_EQ(liveLog.Count("exit:" + targetName), 1);
    EXPECT_EQ(liveLog.Count("enter:" + targetName), 1);
    EXPECT_TRUE(WellFormed(live));
    EXPECT_EQ(world().overlapCount(), 0u);
    if (targetRef) {
        const auto off = offLog->About(liveName);
        // Comparing two booleans checks both directions: an exit that should be heard must be
        // there, and one that should not be heard must be absent.
        EXPECT_EQ(off.back() == "exit", c.offSideHearsExit);
        EXPECT_TRUE(WellFormed(off));
    }

    if (c.switchOn && targetRef) {
        // The two ticks give an enter and then a stay. The count of 2 below includes the enter
        // from before the switch-off.
        c.switchOn(target);
        Tick(2);
        EXPECT_EQ(liveLog.About(targetName).back(), "stay");
        EXPECT_EQ(liveLog.Count("enter:" + targetName), 2) << "switched back on, it enters again";
    }
}

// The last field separates switching off a collider from switching off its object. With just the
// collider disabled or destroyed, the Recorder beside it still hears the exit; with the object
// deactivated or destroyed it does not. The destroying cases pass a null switchOn.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchOff,
    ::testing::Values(
        SwitchOffCase{"DisabledTrigger", true,
                      [](engine::Engine&, engine::GameObject& o) {
                          o.GetComponent<engine::Collider>()->SetEnabled(false);
                      },
                      [](engine::GameObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(true); },
                      true},
        SwitchOffCase{"DeactivatedTriggerObject", true,
                      [](engine::Engine&, engine::GameObject& o) { o.SetActive(false); },
                      [](engine::GameObject& o) { o.SetActive(true); }, false},
        SwitchOffCase{"DisabledCharacterCollider", false,
                      [](engine::Engine&, engine::GameObject& o) {
                          o.GetComponent<engine::Collider>()->SetEnabled(false);
                      },
                      [](engine::GameObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(true); },
                      true},
        SwitchOffCase{"DeactivatedCharacterObject", false,
                      [](engine::Engine&, engine::GameObject& o) { o.SetActive(false); },
                      [](engine::GameObject& o) { o.SetActive(true); }, false},
        SwitchOffCase{"DestroyedTriggerObject", true,
                      [](engine::Engine& e, engine::GameObject& o) { e.Destroy(o); }, nullptr, false},
        SwitchOffCase{
            "DestroyedCharacterColliderOnly", false,
            [](engine::Engine& e, engine::GameObject& o) { e.Destroy(*o.GetComponent<engine::Collider>()); },
            nullptr, true}),
    physics_test::CaseName<SwitchOffCase>);

// Pairs are settled at physics steps, so a toggle that is undone before the next step leaves no
// exit and no second enter. The four ticks give one enter and three stays.
TEST_F(TriggerTest, SwitchedOffAndBackOnBetweenTwoStepsChangesNothing) {
    auto& zone = Object("Zone", glm::vec3(0));
    auto& collider = Box(zone, glm::vec3(4), true);
    auto& walker = Object("Walker", glm::vec3(0));
    Body(walker);
    auto& log = walker.AddComponent<Recorder>();
    Tick(2);
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    Tick(2);
    EXPECT_EQ(log.About("Zone"), (std::vector<std::string>{"enter", "stay", "stay", "stay"}));
}

TEST_F(TriggerTest, SwitchedOffColliderIsLeftOutOfQueries) {
    auto& wall = Object("Wall", glm::vec3(0));
    auto& collider = Box(wall, glm::vec3(2));
    EXPECT_EQ(world().OverlapSphere(glm::vec3(0), 0.5f).size(), 1u);
    collider.SetEnabled(false);
    EXPECT_TRUE(world().OverlapSphere(glm::vec3(0), 0.5f).empty());
    // The ray starts at y = 5 and runs 10 m straight down, so it would meet the top of the box at
    // y = 1 if the collider still took part.
    EXPECT_FALSE(world().Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), 10.0f).has_value());
    // Enabled again first, so that the inactive object is the only thing keeping the collider out
    // of the checks that follow.
    collider.SetEnabled(true);
    wall.SetActive(false);
    EXPECT_TRUE(world().OverlapSphere(glm::vec3(0), 0.5f).empty());
    EXPECT_EQ(world().colliderCount(), 0u);
}

// ---------------------------------------------------------------- moving triggers

TEST_F(TriggerTest, TriggerMovingWithItsParentReachesAStandingCharacter) {
    // Only this parent is moved. The pair can start only if the zone's world position follows it.
    auto& cart = Object("Cart", glm::vec3(-6, 0, 0));
    auto& zone = engine.activeScene().CreateObject("Zone", &cart);
    zone.transform().SetLocalPosition(glm::vec3(0, 0, 0));
    Sphere(zone, 1.0f, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    auto& guard = Object("Guard", glm::vec3(0));
    Body(guard);
    auto& guardLog = guard.AddComponent<Recorder>();

    int firstTick = -1;
    // The loop ends on the first tick that logs something, which is why both logs hold a single
    // enter and no stay. At k = 90 the centres are still 1.525 m apart, just out of reach.
    for (int k = 1; k <= 120 && firstTick < 0; ++k) {
        cart.transform().SetPosition(glm::vec3(-6.025f + 0.05f * static_cast<float>(k), 0, 0));
        Tick();
        if (!guardLog.log.empty()) {
            firstTick = k;
        }
    }
    // Reach 1.5 m: the first position past -1.5 is -1.475 (k = 91).
    EXPECT_EQ(firstTick, 91);
    EXPECT_EQ(guardLog.log, std::vector<std::string>{"enter:Zone"});
    EXPECT_EQ(zoneLog.log, std::vector<std::string>{"enter:Guard"});
}

// ---------------------------------------------------------------- moments that change the world

class Mutator : public engine::Component {
public:
    // Set by each test as needed; an empty function is skipped. The component passes itself in, so
    // a callback can reach its engine and object without capturing them.
    std::function<void(Mutator&, engine::Collider&)> onEnter;
    std::function<void(Mutator&, engine::Collider&)> onStay;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        if (onEnter) {
            onEnter(*this, other);
        }
    }
    void OnTriggerStay(engine::Collider& other) override {
        if (onStay) {
            onStay(*this, other);
        }
    }
};

// The victims at x = -1.0, -0.5, 0 and 0.5 and the survivor all start inside the 6 m box, so one
// step starts five pairs while four of their objects are being destroyed.
TEST_F(TriggerTest, MomentDestroyingTheOtherObjectIsSafeAndEndsThePairAtTheEndOfTheFrame) {
    auto& zone = Object("Zone", glm::vec3(0));
    Box(zone, glm::vec3(6), true);
    auto& killer = zone.AddComponent<Mutator>();
    killer.onEnter = [](Mutator& self, engine::Collider& other) {
        if (other.gameObject().name() != "Survivor") {
            self.engine().Destroy(other.gameObject());
        }
    };
    auto& zoneLog = zone.AddComponent<Recorder>();
    std::vector<Recorder*> victims;
    for (int i = 0; i < 4; ++i) {
        auto& v =
            Object(physics_test::Numbered("Victim", i), glm::vec3(static_cast<float>(i) * 0.5f - 1.0f, 0, 0));
        Body(v, 0.3f);
        victims.push_back(&v.AddComponent<Recorder>());
    }
    auto& survivor = Object("Survivor", glm::vec3(0, 0, 1));
    Body(survivor, 0.3f);
    auto& survivorLog = survivor.AddComponent<Recorder>();

    // Taken before the step, because the raw pointers in victims must not be followed once their
    // objects are destroyed.
    engine::Ref<Recorder> firstVictim(victims[0]);
    Tick();
    EXPECT_FALSE(firstVictim);
    // The zone and the survivor are the two roots left.
    EXPECT_EQ(engine.activeScene().roots().size(), 2u);
    for (int i = 0; i < 4; ++i) {
        const std::string name = physics_test::Numbered("Victim", i);
        // Both lines arrive within the single Tick: the destroyed object still gets its enter
        // reported, and the end of the frame closes the pair before a stay can follow.
        EXPECT_EQ(zoneLog.About(name), (std::vector<std::string>{"enter", "exit"}));
    }
    Tick(2);
    EXPECT_EQ(zoneLog.About("Survivor"), (std::vector<std::string>{"enter", "stay", "stay"}));
    EXPECT_EQ(survivorLog.About("Zone"), (std::vector<std::string>{"enter", "stay", "stay"}));
    EXPECT_EQ(world().overlapCount(), 1u);
}

TEST_F(TriggerTest, MomentsThatSwitchThingsOffKeepEveryPairWellFormed) {
    // Every kind of change from inside the moments, on both sides, over many steps.
    engine::Random random(7);
    std::vector<engine::GameObject*> zones;
    std::vector<engine::GameObject*> walkers;
    // Zones 3 m wide stand every 2 m, so neighbours overlap by 1 m and a walker can be inside two
    // at once. The row covers x = -1.5 to 11.5.
    for (int i = 0; i < 6; ++i) {
        auto& z = Object(physics_test::Numbered("Zone", i), glm::vec3(static_cast<float>(i) * 2.0f, 0, 0));
        Box(z, glm::vec3(3), true);
        z.AddComponent<Recorder>();
        zones.push_back(&z);
    }
    for (int i = 0; i < 8; ++i) {
        auto& w = Object(physics_test::Numbered("Walker", i), glm::vec3(static_cast<float>(i) * 1.5f, 0, 0));
        Body(w, 0.4f);
        w.AddComponent<Recorder>();
        auto& m = w.AddComponent<Mutator>();
        // Rolls 0 to 4 change something and the others do nothing, so pairs last for a while
        // between changes. The generator and the zone list are captured by reference and have to
        // outlive the last Tick.
        m.onStay = [&random, &zones](Mutator& self, engine::Collider& other) {
            const int roll = random.Range(0, 40);
            if (roll == 0) {
                other.SetEnabled(false);
            } else if (roll == 1) {
                self.gameObject().SetActive(false);
            } else if (roll == 2) {
                other.gameObject().SetActive(false);
            } else if (roll == 3) {
                // This removal is permanent: the reactivation every 50 ticks brings back the
                // walker's object, not its collider.
                if (auto* own = self.gameObject().GetComponent<engine::Collider>()) {
                    self.engine().Destroy(*own);
                }
            } else if (roll == 4) {
                // Undoes rolls 0 and 2 for all zones, so that pairs can start again. Roll 3
                // destroys colliders of walkers only, so each zone still has one to fetch.
                for (auto* z : zones) {
                    z->SetActive(true);
                    z->GetComponent<engine::Collider>()->SetEnabled(true);
                }
            }
        };
        walkers.push_back(&w);
    }
    std::vector<engine::Ref<engine::GameObject>> all;
    for (auto* o : zones) {
        all.emplace_back(o);
    }
    for (auto* o : walkers) {
        all.emplace_back(o);
    }
    for (int tick = 0; tick < 300; ++tick) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Each walker swings between x = -1 and 11, inside the row of zones, and the 13 ticks
            // of offset per index keep the walkers out of step with each other.
            walkers[i]->transform().SetPosition(
                glm::vec3(5.0f + 6.0f * std::sin(0.05f * static_cast<float>(tick + 13 * i)), 0, 0));
            if (tick % 50 == 0) {
                walkers[i]->SetActive(true);
            }
        }
        Tick();
    }
    for (auto& ref : all) {
        // This test destroys colliders but no objects or recorders, so each Ref still leads to an
        // object with its log. The inner loop also covers pairs that never met.
        auto* log = ref->GetComponent<Recorder>();
        for (auto& other : all) {
            ASSERT_TRUE(WellFormed(log->About(other->name()))) << ref->name() << " about " << other->name();
        }
    }
}

// ---------------------------------------------------------------- broadphase

struct GridCase {
    const char* name;
    float cellSize;
    // Differs per case, so each cell size is tried on another scene.
    std::uint64_t seed;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// Does not use the shared fixture, since each test needs two engines side by side and RandomScene
// owns one.
class GridMatchesBruteForce : public ::testing::TestWithParam<GridCase> {};

// Builds the same random scene in an engine: turned boxes, spheres and capsules as triggers,
// some static walls and ramps, and wandering character capsules.
struct RandomScene {
    engine::Engine engine;
    std::vector<engine::GameObject*> walkers;
    // Kept in creation order, so the same index means the same object in two scenes with equal
    // seeds.
    std::vector<Recorder*> logs;

    // All positions, angles and random sizes come from one generator in a fixed order, so equal
    // seeds give equal scenes. A draw that depended on the broadphase would shift all later ones
    // and make the comparison meaningless.
    RandomScene(std::uint64_t seed, engine::PhysicsWorld::Broadphase broadphase, float cellSize) {
        engine::Random random(seed);
        auto& w = engine.System<engine::PhysicsWorld>();
        w.SetBroadphase(broadphase);
        w.SetGridCellSize(cellSize);
        auto place = [&](const std::string& name) -> engine::GameObject& {
            auto& o = engine.activeScene().CreateObject(name);
            o.transform().SetPosition(glm::vec3(random.Range(-30.0f, 30.0f), random.Range(-1.0f, 1.0f),
                                                random.Range(-30.0f, 30.0f)));
            o.transform().SetEulerAngles(glm::vec3(0, random.Range(0.0f, 360.0f), 0));
            logs.push_back(&o.AddComponent<Recorder>());
            return o;
        };
        for (int i = 0; i < 60; ++i) {
            auto& o = place(physics_test::Numbered("T", i));
            engine::Collider* c = nullptr;
            // The 60 triggers split into 20 of each shape.
            switch (i % 3) {
            case 0:
                c = &o.AddComponent<engine::BoxCollider>(
                    glm::vec3(0), glm::vec3(random.Range(0.5f, 8.0f), 3.0f, random.Range(0.5f, 8.0f)));
                break;
            case 1:
                c = &o.AddComponent<engine::SphereCollider>(glm::vec3(0), random.Range(0.5f, 4.0f));
                break;
            default:
                c = &o.AddComponent<engine::CapsuleCollider>(glm::vec3(0), random.Range(0.3f, 2.0f), 4.0f);
                break;
            }
            c->isTrigger = true;
        }
        // One trigger larger than the grid's cell limits.
        place("Yard").AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(70, 2, 70)).isTrigger = true;
        for (int i = 0; i < 20; ++i) {
            auto& o = place(physics_test::Numbered("S", i));
            // Alternates ten thin walls with ten ramps. Neither flag is set on them, so they count
            // as static.
            if (i % 2 == 0) {
                o.AddComponent<engine::BoxCollider>(glm::vec3(0),
                                                    glm::vec3(random.Range(0.2f, 6.0f), 3.0f, 0.3f));
            } else {
                o.AddComponent<engine::RampCollider>(glm::vec3(0), random.Range(1.0f, 6.0f), 2.0f,
                                                     random.Range(0.5f, 3.0f));
            }
        }
        for (int i = 0; i < 80; ++i) {
            auto& o = place(physics_test::Numbered("C", i));
            o.AddComponent<engine::CapsuleCollider>(glm::vec3(0), 0.4f, 1.8f).isCharacter = true;
            walkers.push_back(&o);
        }
    }
    // Moves the walkers by a rule that uses just the index, the tick and the current position,
    // then runs one step. Both scenes must get the same tick numbers in the same order to stay
    // comparable.
    void Step(int tick) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float phase = 0.7f * static_cast<float>(i);
            const glm::vec3 p = walkers[i]->transform().position();
            // The two angles turn at different rates, 0.03 and 0.02 per tick, so the paths wander
            // instead of closing into circles.
            walkers[i]->transform().SetPosition(
                p + 0.3f * glm::vec3(std::cos(phase + 0.03f * static_cast<float>(tick)), 0,
                                     std::sin(phase + 0.02f * static_cast<float>(tick))));
        }
        engine.Step(0.02f);
    }
};

// The overlap counts are compared after each tick, so a difference is reported with the tick where
// it first shows. The full logs are compared afterwards and pin down the order of the moments too.
TEST_P(GridMatchesBruteForce, SameMomentsInTheSameOrder) {
    RandomScene grid(GetParam().seed, engine::PhysicsWorld::Broadphase::Grid, GetParam().cellSize);
    RandomScene brute(GetParam().seed, engine::PhysicsWorld::Broadphase::BruteForce, GetParam().cellSize);
    std::size_t moments = 0;
    for (int tick = 0; tick < 150; ++tick) {
        grid.Step(tick);
        brute.Step(tick);
        ASSERT_EQ(grid.engine.System<engine::PhysicsWorld>().overlapCount(),
                  brute.engine.System<engine::PhysicsWorld>().overlapCount())
            << "tick " << tick;
    }
    // Both scenes create 60 + 1 + 20 + 80 = 161 recorders, so one index serves both lists.
    for (std::size_t i = 0; i < grid.logs.size(); ++i) {
        ASSERT_EQ(grid.logs[i]->log, brute.logs[i]->log) << grid.logs[i]->gameObject().name();
        moments += grid.logs[i]->log.size();
    }
    EXPECT_GT(moments, 1000u) << "the scene should be busy enough to mean something";
}

// The cells run from 0.5 m, the smallest size a box or sphere trigger can draw, to 50 m, close to
// the 60 m width of the field.
INSTANTIATE_TEST_SUITE_P(Cells, GridMatchesBruteForce,
                         ::testing::Values(GridCase{"Default", 4.0f, 1}, GridCase{"Tiny", 0.5f, 2},
                                           GridCase{"Huge", 50.0f, 3}, GridCase{"Odd", 2.7f, 4}),
                         physics_test::CaseName<GridCase>);

// One object with a NaN position must not disturb the pair of the zone and the walker beside it.
TEST_F(TriggerTest, NonFiniteShapeIsLeftOutWithOneWarning) {
    engine::LogCapture capture;
    auto& zone = Object("Zone", glm::vec3(0));
    Box(zone, glm::vec3(2), true);
    auto& broken = Object("Broken", glm::vec3(std::nanf(""), 0, 0));
    Body(broken);
    auto& walker = Object("Walker", glm::vec3(0));
    Body(walker);
    auto& log = zone.AddComponent<Recorder>();
    Tick(3);
    EXPECT_EQ(log.About("Walker"), (std::vector<std::string>{"enter", "stay", "stay"}));
    EXPECT_TRUE(log.About("Broken").empty());
    // One line for three ticks, although the shape was non-finite in each of them.
    EXPECT_EQ(capture.Count("'Broken' has a non-finite"), 1);
    // A finite position is enough to bring the same collider back on the next tick. At x = 0.5 it
    // lies inside the box, which reaches to 1.
    broken.transform().SetPosition(glm::vec3(0.5f, 0, 0));
    Tick();
    EXPECT_EQ(log.About("Broken"), std::vector<std::string>{"enter"});
}

} // namespace
