#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace figuretest {

constexpr float kFrame = 1.0f / 60.0f;

// A character graph with the pose's default names: the loops a character holds, the one-shot
// gestures, and end handlers on two of them.
inline std::shared_ptr<const engine::AnimationGraph> MakePoseGraph() {
    using engine::AnimatorCondition;
    auto g = std::make_shared<engine::AnimationGraph>("Character");
    g->AddFloat("MoveState")
        .AddBool("Carrying")
        .AddBool("Sleeping")
        .AddBool("Interacting")
        .AddBool("Handcuffs")
        .AddTrigger("Pointing")
        .AddTrigger("Threaten")
        .AddTrigger("Crying")
        .AddTrigger("Victory");
    g->AddLoop(
        {.name = "Sleep", .lengthSeconds = 4.0f, .conditions = {AnimatorCondition::IsTrue("Sleeping")}});
    g->AddLoop(
        {.name = "Work", .lengthSeconds = 0.6f, .conditions = {AnimatorCondition::IsTrue("Interacting")}});
    g->AddLoop(
        {.name = "Carry", .lengthSeconds = 1.0f, .conditions = {AnimatorCondition::IsTrue("Carrying")}});
    g->AddLoop({.name = "Walk",
                .lengthSeconds = 1.0f,
                .conditions = {AnimatorCondition::Greater("MoveState", 0.1f)}});
    g->AddLoop({.name = "Idle", .lengthSeconds = 3.5f});
    g->AddOneShot(
        {.name = "Threaten", .trigger = "Threaten", .lengthSeconds = 1.2f, .endHandler = "OnThreatenEnd"});
    g->AddOneShot(
        {.name = "Crying", .trigger = "Crying", .lengthSeconds = 2.0f, .endHandler = "OnCryingEnd"});
    g->AddOneShot({.name = "Pointing", .trigger = "Pointing", .lengthSeconds = 1.0f});
    g->AddOneShot({.name = "Victory", .trigger = "Victory", .lengthSeconds = 1.0f});
    return g;
}

inline const std::shared_ptr<const engine::AnimationGraph>& CharacterGraph() {
    static const auto graph = MakePoseGraph();
    return graph;
}

// A stocky figure in a yellow shirt and a cap (broader shoulders and hips, deeper body than the
// default).
inline engine::FigureDef StockyFigure() {
    return engine::FigureDef{.height = 1.8f,
                             .shoulderWidth = 0.3f,
                             .hipWidth = 0.23f,
                             .bodyDepth = 0.15f,
                             .shirtColour = {1.0f, 0.84f, 0.1f, 1.0f},
                             .headwear = engine::FigureHeadwear::Cap};
}

// Counts the animation events its object receives.
class EventCounter : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// Every mesh renderer below `root`, in world space.
inline engine::Bounds WorldBounds(const engine::GameObject& root) {
    // Starts inside out, so the first corner replaces both ends. With no renderers below `root`
    // the box comes back in this inverted state.
    engine::Bounds all{glm::vec3(std::numeric_limits<float>::max()),
                       glm::vec3(-std::numeric_limits<float>::max())};
    for (const auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = r->worldBounds();
        all.Encapsulate(b.min);
        all.Encapsulate(b.max);
    }
    return all;
}

// A figure def and how far above its height the figure may reach (a fraction; headwear stands
// above the head).
struct SizeCase {
    const char* name;
    engine::FigureDef def;
    float heightTolerance;
};

// Builds `c.def` alone and checks that it stands on its shoes, as tall as asked, with a body.
inline void ExpectStandsAsTallAsAsked(const SizeCase& c) {
    using engine::FigureJoint;
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::GameObject& root = engine.activeScene().CreateObject("Figure");
    const engine::FigureRig& rig = engine::BuildFigure(root, c.def);
    const engine::Bounds b = WorldBounds(root);
    EXPECT_NEAR(b.min.y, 0.0f, 0.01f);
    EXPECT_NEAR(b.max.y, c.def.height, c.heightTolerance * c.def.height);
    EXPECT_GE(b.max.y, c.def.height - 0.005f * c.def.height);
    EXPECT_NEAR(rig.measures().height, c.def.height, 1e-5f);
    // Only the shoes touch the ground.
    for (FigureJoint foot : {FigureJoint::LeftFoot, FigureJoint::RightFoot}) {
        EXPECT_NEAR(rig.joint(foot)->GetComponent<engine::MeshRenderer>()->worldBounds().min.y, 0.0f, 1e-4f);
    }
    EXPECT_GT(rig.joint(FigureJoint::LeftLowerLeg)->GetComponent<engine::MeshRenderer>()->worldBounds().min.y,
              0.005f);
    // A body, not a pole: wider than deep, and the arms hang outside the chest.
    EXPECT_GT(b.size().x, b.size().z);
    EXPECT_GT(rig.jointTransform(FigureJoint::RightUpperArm)->position().x,
              0.5f * c.def.shoulderWidth * c.def.height * 0.95f);
}

// A limb's forward swing in degrees (negative: backward), from its local rotation: the angle of
// its hanging direction in the parent's Y-Z plane.
inline float ForwardSwingDegrees(const engine::Transform& limb) {
    // A limb at rest gives down = (0, -1, 0) and atan2(0, 1) = 0 degrees; one raised to point
    // along +Z gives (0, 0, 1) and 90.
    const glm::vec3 down = limb.localRotation() * glm::vec3(0, -1, 0);
    return glm::degrees(std::atan2(down.z, -down.y));
}

// The angle in degrees between two rotations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding error
    // from making acos return NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

// One posed figure with the character graph, alone in its engine, at the origin facing +Z.
struct PosedFigure {
    engine::Engine engine;
    // Members initialise in declaration order, so engine must stay first, and root ahead of the
    // components that are added to it.
    engine::GameObject& root = engine.activeScene().CreateObject("Figure");
    engine::FigureRig& rig;
    engine::Animator& animator;
    EventCounter& events;
    engine::FigurePose& pose;

    explicit PosedFigure(const engine::FigureDef& def = {}, engine::FigurePoseDef poseDef = {},
                         std::shared_ptr<const engine::AnimationGraph> graph = CharacterGraph())
        : rig(engine::BuildFigure(root, def)), animator(root.AddComponent<engine::Animator>()),
          events(root.AddComponent<EventCounter>()),
          pose(root.AddComponent<engine::FigurePose>(std::move(poseDef))) {
        animator.SetGraph(std::move(graph));
    }

    void Run(double seconds) { engine.StepSeconds(seconds, kFrame); }
    engine::Transform& Joint(engine::FigureJoint j) const { return *rig.jointTransform(j); }
    const engine::FigureMeasures& M() const { return rig.measures(); }

    glm::vec3 HandCentre(bool right) const {
        const auto& hand = Joint(right ? engine::FigureJoint::RightHand : engine::FigureJoint::LeftHand);
        return hand.TransformPoint({0.0f, -M().handRadius, 0.0f});
    }
    glm::vec3 HeadCentre() const { return Joint(engine::FigureJoint::Head).TransformPoint(M().headCentre); }
    glm::vec3 HeadTop() const {
        return Joint(engine::FigureJoint::Head)
            .TransformPoint(M().headCentre + glm::vec3(0, M().headRadius, 0));
    }
    glm::vec3 Shoulder(bool right) const {
        return Joint(right ? engine::FigureJoint::RightUpperArm : engine::FigureJoint::LeftUpperArm)
            .position();
    }
    std::array<glm::quat, engine::kFigureJointCount> Rotations() const {
        std::array<glm::quat, engine::kFigureJointCount> r;
        for (std::size_t j = 0; j < engine::kFigureJointCount; ++j) {
            // Relies on the joint values running from 0 without gaps, since the index is cast
            // straight to a joint.
            r[j] = Joint(static_cast<engine::FigureJoint>(j)).localRotation();
        }
        return r;
    }
};

} // namespace figuretest
