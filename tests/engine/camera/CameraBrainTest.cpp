/*
 * Drives a camera brain by hand and checks which virtual camera it picks, how it blends to a new
 * pick and how a following camera tracks its target. Virtual cameras hold the candidate poses; a
 * manual update lets the brain choose among them and write the result to the main camera's
 * transform and field of view, which the tests read back. Time passes only through the seconds
 * given to each update, so a blend can be stopped at an exact point. A zero-second update makes
 * the choice without advancing the blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <functional>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A main camera with a brain, and virtual cameras made on demand.
struct BrainRig {
    // Members are initialised in declaration order, so the engine has to come first: the
    // references below are taken from its active scene. It is also destroyed last.
    engine::Engine engine;
    engine::GameObject& mainObject = engine.activeScene().CreateObject("Main Camera");
    engine::Camera& camera = mainObject.AddComponent<engine::Camera>();
    engine::CameraBrain& brain = mainObject.AddComponent<engine::CameraBrain>();

    // The order of calls matters, because a component is enabled as soon as it is added: with
    // equal priorities, the camera added last counts as the latest activated.
    engine::VirtualCamera& Add(const std::string& name, int priority, glm::vec3 position = glm::vec3(0),
                               float yawDegrees = 0, float fieldOfView = 60) {
        auto& o = engine.activeScene().CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles({0, yawDegrees, 0});
        auto& v = o.AddComponent<engine::VirtualCamera>();
        v.SetPriority(priority);
        v.SetFieldOfView(fieldOfView);
        return v;
    }
    // The object must exist and carry a virtual camera, since both lookups are dereferenced
    // without a check. Objects switched off by an action can still be looked up.
    engine::VirtualCamera& Find(const std::string& name) {
        return *engine.activeScene().Find(name)->GetComponent<engine::VirtualCamera>();
    }
    std::string ActiveName() const {
        return brain.activeCamera() != nullptr ? brain.activeCamera()->gameObject().name() : "none";
    }
    glm::vec3 position() const { return mainObject.transform().position(); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both vectors are normalised, so only direction counts. Rounding can push the dot product of two
// parallel vectors just past 1, where acos gives NaN; the clamp prevents that.
float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// ---------------------------------------------------------------- choice

TEST(CameraBrainChoice, HighestPriorityThenLatestActivated) {
    using Action = std::function<void(BrainRig&)>;
    struct Case {
        const char* label;
        int priorities[3]; // of A, B, C, activated in that order
        // Run one after another between the two updates, when a live camera has already been
        // chosen.
        std::vector<Action> actions;
        const char* expected;
    };
    // The returned action copies the pointer, not the text, so the name must outlive it. The
    // string literals used in the table do.
    auto disable = [](const char* n) {
        return [=](BrainRig& r) {
            r.Find(n).SetEnabled(false);
        };
    };
    auto enable = [](const char* n) {
        return [=](BrainRig& r) {
            r.Find(n).SetEnabled(true);
        };
    };
    const Case cases[] = {
        {"highest priority", {10, 20, 5}, {}, "B"},
        {"tie: the later activated", {10, 10, 5}, {}, "B"},
        {"tie: re-activating makes it the latest", {10, 10, 5}, {disable("A"), enable("A")}, "A"},
        {"tie: a priority write is not an activation",
         {10, 10, 5},
         {[](BrainRig& r) {
             // Writes the value A already has. If this counted as an activation, A would become
             // the latest of the two tens and win.
             r.Find("A").SetPriority(10);
         }},
         "B"},
        {"raised priority wins",
         {10, 20, 5},
         {[](BrainRig& r) {
             r.Find("C").SetPriority(30);
         }},
         "C"},
        {"live one disabled: the next best", {10, 20, 5}, {disable("B")}, "A"},
        {"live one's object deactivated",
         {10, 20, 5},
         {[](BrainRig& r) {
             // The component itself stays enabled here; its object going inactive is enough to
             // take it out of the choice.
             r.Find("B").gameObject().SetActive(false);
         }},
         "A"},
        {"none active", {1, 2, 3}, {disable("A"), disable("B"), disable("C")}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BrainRig rig;
        rig.Add("A", c.priorities[0]);
        rig.Add("B", c.priorities[1]);
        rig.Add("C", c.priorities[2]);
        // Settles on a first live camera, so that the actions below change an existing choice and
        // do not merely prepare the first one.
        rig.brain.ManualUpdate(0.1f);
        for (const auto& act : c.actions) {
            act(rig);
        }
        rig.brain.ManualUpdate(0.1f);
        // The update above lasts 0.1 s, far less than the 2 s default blend, so the name is that
        // of the incoming camera, reported from the start of the blend.
        EXPECT_EQ(rig.ActiveName(), c.expected);
    }
}

TEST(CameraBrainChoice, ChangesAreRaisedOnceWithIncomingAndOutgoing) {
    BrainRig rig;
    std::vector<std::pair<std::string, std::string>> changes;
    auto name = [](engine::VirtualCamera* v) {
        return v != nullptr ? v->gameObject().name() : "none";
    };
    rig.brain.liveCameraChanged.Subscribe([&](engine::VirtualCamera* in, engine::VirtualCamera* out) {
        changes.emplace_back(name(in), name(out));
    });

    auto& a = rig.Add("A", 10);
    rig.brain.ManualUpdate(0.1f);
    // Nothing has changed since the last update, so this must add no entry to the list. The same
    // goes for the second update after B is added.
    rig.brain.ManualUpdate(0.1f);
    auto& b = rig.Add("B", 20);
    rig.brain.ManualUpdate(0.1f);
    rig.brain.ManualUpdate(0.1f);
    // The engine step lets the destruction take effect before the brain updates again. The brain
    // must then not hand the subscriber a pointer to the dead camera.
    rig.engine.Destroy(b.gameObject());
    rig.engine.Step(0.1f);
    rig.brain.ManualUpdate(0.1f); // a destroyed camera is reported as none
    a.SetEnabled(false);
    rig.brain.ManualUpdate(0.1f);

    // Pairs of incoming and outgoing names. Six updates give four changes: A appears, B takes
    // over, B is destroyed and A returns, then A is disabled and nobody is left.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A", "none"}, {"B", "A"}, {"A", "none"}, {"none", "A"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(rig.brain.activeCamera(), nullptr);
}

TEST(CameraBrainChoice, TheBrainMovesOnlyWhenUpdated) {
    BrainRig rig;
    rig.Add("A", 10, {3, 0, 0});
    // Ordinary engine frames do not move the brain: after ten of them no camera has been chosen
    // and the main camera is still at the origin.
    rig.engine.StepFrames(10, 0.02f);
    EXPECT_EQ(rig.brain.activeCamera(), nullptr);
    ExpectNear(rig.position(), {0, 0, 0});

    rig.brain.SetEnabled(false);
    // A disabled brain ignores even a direct update.
    rig.brain.ManualUpdate(0.02f);
    ExpectNear(rig.position(), {0, 0, 0});

    rig.brain.SetEnabled(true);
    rig.brain.ManualUpdate(0.02f);
    EXPECT_EQ(rig.ActiveName(), "A");
    ExpectNear(rig.position(), {3, 0, 0});
    EXPECT_FALSE(rig.brain.isBlending()) << "the first choice cuts";
}

// ---------------------------------------------------------------- blends

TEST(CameraBrainBlend, EasesInAndOutBetweenTheTwoPoses) {
    BrainRig rig;
    rig.Add("A", 10, {0, 0, 0}, 0, 40);
    rig.brain.ManualUpdate(0.1f);
    rig.Add("B", 20, {10, 0, 0}, 90, 80);
    // Picks B and starts the blend with no time spent, so the main camera must still show A's
    // pose.
    rig.brain.ManualUpdate(0.0f);
    EXPECT_EQ(rig.ActiveName(), "B");
    EXPECT_TRUE(rig.brain.isBlending());
    ExpectNear(rig.position(), {0, 0, 0});

    struct Case {
        float fraction; // of the 2 s default
        float minWeight;
        float maxWeight;
    };
    // The bounds describe an ease-in, ease-out curve without fixing its formula: behind a straight
    // line at a quarter, exactly half way in the middle, ahead of the line at three quarters.
    const Case cases[] = {{0.25f, 0.01f, 0.249f}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.751f, 0.99f}};
    float previous = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.fraction << " of the blend");
        // An update takes the time since the last one, so the difference between fractions is
        // passed: 0.5 s each time, 1.5 s in total after the loop.
        rig.brain.ManualUpdate(2.0f * c.fraction - 2.0f * previous);
        previous = c.fraction;
        ASSERT_TRUE(rig.brain.isBlending());
        const float w = rig.brain.blendWeight();
        EXPECT_GE(w, c.minWeight - 1e-5f);
        EXPECT_LE(w, c.maxWeight + 1e-5f);
        // Between the poses: on the segment A-B, turned part way, field of view part way.
        ExpectNear(rig.position(), {10 * w, 0, 0});
        // A faces +Z and B, with a yaw of 90, faces +X. The angle from +Z therefore grows in step
        // with the weight: 45 degrees at weight 0.5.
        EXPECT_NEAR(AngleDegrees(rig.mainObject.transform().forward(), {0, 0, 1}), 90 * w, 0.05f);
        EXPECT_NEAR(rig.camera.fieldOfViewDegrees(), 40 + 40 * w, 1e-3f);
    }
    rig.brain.ManualUpdate(0.5f); // 2 s
    EXPECT_FALSE(rig.brain.isBlending());
    // The weight stays at 1 once the blend is over, and the pose below is B's own.
    EXPECT_FLOAT_EQ(rig.brain.blendWeight(), 1.0f);
    ExpectNear(rig.position(), {10, 0, 0});
    ExpectNear(rig.mainObject.transform().forward(), {1, 0, 0});
    EXPECT_FLOAT_EQ(rig.camera.fieldOfViewDegrees(), 80.0f);
}

TEST(CameraBrainBlend, DurationComesFromTheSettingOrTheBestMatchingOverride) {
    using Setup =
        std::function<void(engine::CameraBrain&, engine::VirtualCamera & a, engine::VirtualCamera & b)>;
    struct Case {
        const char* label;
        Setup setup;
        // Expected length of the blend from A to B; 0 means a cut.
        float seconds;
    };
    const Case cases[] = {
        {"default", [](auto&, auto&, auto&) {}, 2.0f},
        {"setting", [](engine::CameraBrain& br, auto&, auto&) { br.SetDefaultBlendSeconds(1); }, 1.0f},
        {"pair", [](engine::CameraBrain& br, auto& a, auto& b) { br.SetBlendOverride(&a, &b, 0.5f); }, 0.5f},
        {"into B from anywhere",
         [](engine::CameraBrain& br, auto&, auto& b) { br.SetBlendOverride(nullptr, &b, 3); }, 3.0f},
        {"the pair beats the wildcard",
         [](engine::CameraBrain& br, auto& a, auto& b) {
             br.SetBlendOverride(nullptr, &b, 3);
             br.SetBlendOverride(&a, &b, 0.5f);
         },
         0.5f},
        {"the other direction does not match",
         [](engine::CameraBrain& br, auto& a, auto& b) { br.SetBlendOverride(&b, &a, 0.5f); }, 2.0f},
        {"a later equal override replaces",
         [](engine::CameraBrain& br, auto& a, auto& b) {
             // Both calls name the same pair in the same direction, so the second value must take
             // the place of the first.
             br.SetBlendOverride(&a, &b, 0.5f);
             br.SetBlendOverride(&a, &b, 1.5f);
         },
         1.5f},
        {"zero cuts", [](engine::CameraBrain& br, auto& a, auto& b) { br.SetBlendOverride(&a, &b, 0); },
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BrainRig rig;
        auto& a = rig.Add("A", 10, {0, 0, 0});
        rig.brain.ManualUpdate(0.1f);
        auto& b = rig.Add("B", 20, {10, 0, 0});
        // B is off while the setup runs, so the overrides are in place by the time it becomes a
        // candidate again.
        b.SetEnabled(false);
        c.setup(rig.brain, a, b);
        b.SetEnabled(true);
        // Starts the blend without using up any of it, so the loop below measures its whole
        // length.
        rig.brain.ManualUpdate(0.0f);
        float blended = 0;
        // The limit of 10 s ends the loop if a blend never finishes; the length check then fails
        // instead of the test hanging.
        while (rig.brain.isBlending() && blended < 10) {
            rig.brain.ManualUpdate(0.05f);
            blended += 0.05f;
        }
        // A 2 s blend takes 40 steps of 0.05. The float sum is only close to 2, hence the
        // tolerance. A cut never enters the loop and leaves 0.
        EXPECT_NEAR(blended, c.seconds, 1e-3f);
        ExpectNear(rig.position(), {10, 0, 0});
    }
}

TEST(CameraBrainBlend, ANewChoiceMidBlendStartsFromThePoseOnScreen) {
    BrainRig rig;
    rig.Add("A", 10, {0, 0, 0});
    rig.brain.ManualUpdate(0.1f);
    rig.Add("B", 20, {10, 0, 0});
    rig.brain.ManualUpdate(0.0f);
    // Half of the 2 s default, where the eased weight is 0.5: x is 5 on the way from 0 to 10.
    rig.brain.ManualUpdate(1.0f);
    ExpectNear(rig.position(), {5, 0, 0});

    // C shares its x with the pose now on screen, so the new blend may change only z. Starting
    // from A or B instead would show up as an x other than 5.
    rig.Add("C", 30, {5, 0, 20});
    rig.brain.ManualUpdate(0.0f);
    EXPECT_EQ(rig.ActiveName(), "C");
    ExpectNear(rig.position(), {5, 0, 0}); // no jump
    // The new blend has its own full 2 s, so one second brings z half way to 20.
    rig.brain.ManualUpdate(1.0f);
    ExpectNear(rig.position(), {5, 0, 10});
    rig.brain.ManualUpdate(1.0f);
    EXPECT_FALSE(rig.brain.isBlending());
    ExpectNear(rig.position(), {5, 0, 20});
}

TEST(CameraBrainBlend, LosingTheLiveCameraBlendsBackFromWhereItWas) {
    struct Case {
        const char* label;
        std::function<void(BrainRig&, engine::VirtualCamera&)> lose;
    };
    const Case cases[] = {
        {"disabled",
         [](BrainRig&, engine::VirtualCamera& v) {
             v.SetEnabled(false);
         }},
        {"object deactivated",
         [](BrainRig&, engine::VirtualCamera& v) {
             v.gameObject().SetActive(false);
         }},
        {"destroyed",
         [](BrainRig& r, engine::VirtualCamera& v) {
             // After the step the outgoing camera no longer exists, so the blend back has to start
             // from a pose the brain has kept, not from one read off the camera.
             r.engine.Destroy(v.gameObject());
             r.engine.Step(0.02f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BrainRig rig;
        rig.Add("A", 10, {0, 0, 0});
        auto& b = rig.Add("B", 20, {10, 0, 0});
        // The first choice cuts, so B's pose is reached at once and no blend is running when B is
        // lost.
        rig.brain.ManualUpdate(0.1f);
        ExpectNear(rig.position(), {10, 0, 0});

        c.lose(rig, b);
        // A is chosen, but with no time spent the view must not leave the place where B was.
        rig.brain.ManualUpdate(0.0f);
        EXPECT_EQ(rig.ActiveName(), "A");
        EXPECT_TRUE(rig.brain.isBlending());
        ExpectNear(rig.position(), {10, 0, 0});
        rig.brain.ManualUpdate(1.0f);
        ExpectNear(rig.position(), {5, 0, 0});
        rig.brain.ManualUpdate(1.0f);
        ExpectNear(rig.position(), {0, 0, 0});
    }
}

// ---------------------------------------------------------------- following

TEST(VirtualCameraFollow, OffsetAndDampingTrackTheTarget) {
    struct Case {
        const char* label;
        // Seconds for each axis; 0 makes that axis follow rigidly.
        glm::vec3 damping;
        glm::vec3 targetMove; // after the first update, which snaps
        std::vector<float> updates;
        glm::vec3 expected;
        bool reactivated = false; // the camera is off while the target moves
    };
    // Target at (1, 0, 2), offset (0, 5, -7): the camera sits at (1, 5, -5).
    const Case cases[] = {
        {"rigid", {0, 0, 0}, {0, 0, 0}, {}, {1, 5, -5}},
        {"rigid follows a move at once", {0, 0, 0}, {3, 0, 0}, {0.02f}, {4, 5, -5}},
        {"damped: 99% of the gap after the damping time", {1, 0, 0}, {10, 0, 0}, {1.0f}, {10.9f, 5, -5}},
        {"damped: 90% after half of it", {1, 0, 0}, {10, 0, 0}, {0.5f}, {10.0f, 5, -5}},
        {"damped: the same in two steps", {1, 0, 0}, {10, 0, 0}, {0.25f, 0.25f}, {10.0f, 5, -5}},
        {"damped x only: y follows at once", {1, 0, 0}, {10, 10, 0}, {0.5f}, {10.0f, 15, -5}},
        {"no time, no move", {1, 0, 0}, {10, 0, 0}, {0.0f}, {1, 5, -5}},
        {"re-activated: snaps instead of damping", {1, 0, 0}, {10, 0, 0}, {0.02f}, {11, 5, -5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BrainRig rig;
        auto& target = rig.engine.activeScene().CreateObject("Prisoner");
        target.transform().SetPosition({1, 0, 2});
        // Starts far from the target, so the first update has to snap: a damped one would leave
        // the camera well short of the expected place.
        auto& v = rig.Add("Follow", 10, {-50, 0, 0});
        v.SetFollow(&target);
        v.followOffset().offset = {0, 5, -7};
        v.followOffset().dampingSeconds = c.damping;
        rig.brain.ManualUpdate(0.02f);
        // Only the re-activated case is really switched off here. Its one 0.02 s update must reach
        // x = 11; with damping, x would get only to about 1.88.
        v.SetEnabled(!c.reactivated);
        target.transform().Translate(c.targetMove);
        v.SetEnabled(true);
        for (float dt : c.updates) {
            rig.brain.ManualUpdate(dt);
        }
        // The virtual camera moves its own transform, and the brain copies that pose to the main
        // camera. With a single camera there is no blend in between.
        ExpectNear(v.transform().position(), c.expected, 1e-3f);
        ExpectNear(rig.position(), c.expected, 1e-3f);
    }
}

TEST(VirtualCameraFollow, LookAtTurnsTowardsTheTargetAndALostTargetLeavesThePose) {
    BrainRig rig;
    auto& target = rig.engine.activeScene().CreateObject("Prisoner");
    target.transform().SetPosition({1, 0, 2});
    auto& v = rig.Add("Follow", 10);
    v.SetFollow(&target);
    v.SetLookAt(&target);
    v.followOffset().offset = {0, 5, -7};
    rig.brain.ManualUpdate(0.02f);
    // The camera sits at (1, 5, -5) and the target at (1, 0, 2), which gives the direction (0, -5,
    // 7).
    ExpectNear(rig.mainObject.transform().forward(), glm::normalize(glm::vec3(0, -5, 7)));

    // With a look-at offset the camera aims at that point beside the target, wherever it follows.
    v.SetLookAtOffset({0, 0, 4});
    // The target is now at (4, 0, 3), so the camera goes to (4, 5, -4) and aims at (4, 0, 7):
    // direction (0, -5, 11). The look-at offset turns the camera but does not move it.
    target.transform().Translate({3, 0, 1});
    rig.brain.ManualUpdate(0.02f);
    ExpectNear(rig.mainObject.transform().forward(), glm::normalize(glm::vec3(0, -5, 11)));

    rig.engine.Destroy(target);
    rig.engine.Step(0.02f);
    rig.brain.ManualUpdate(0.02f);
    // The destroyed target reads back as null, and the camera keeps its last position and
    // direction instead of falling back to the origin.
    EXPECT_EQ(v.follow(), nullptr);
    ExpectNear(rig.position(), {4, 5, -4});
    ExpectNear(rig.mainObject.transform().forward(), glm::normalize(glm::vec3(0, -5, 11)));
}

} // namespace
