/*
 * Builds figures with BuildFigure and checks the static result: joint hierarchy, pivots, size,
 * shadow casting, optional parts, sharing of meshes and materials, and the handling of bad or
 * repeated requests. Most tests go through the Built fixture, which owns an engine and one figure
 * and hands out its root and rig. World bounds of the mesh renderers serve as the measure of where
 * geometry really ends up, while the rig gives access to joints, anchors and body measures. No
 * frames are stepped here, so transforms and bounds are expected to be right as soon as a figure
 * is built or a joint is turned.
 */
#include "FigureTestScene.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::FigureDef;
using engine::FigureJoint;
using figuretest::WorldBounds;

// Members are initialised in the order they are declared: the root comes from the engine's active
// scene, and the rig is built on the root. Moving rig above root, or root above engine, would use
// an object before it exists.
struct Built {
    engine::Engine engine;
    engine::GameObject& root = engine.activeScene().CreateObject("Figure");
    engine::FigureRig& rig;
    explicit Built(const FigureDef& def = {}) : rig(engine::BuildFigure(root, def)) {}
};

TEST(FigureBuild, EveryJointHangsFromItsParentJoint) {
    Built f;
    // Pairs of child and parent. The pelvis has no entry because it hangs from the root object,
    // which is not a joint, and is checked separately.
    const std::pair<FigureJoint, FigureJoint> chain[] = {
        {FigureJoint::Torso, FigureJoint::Pelvis},
        {FigureJoint::Head, FigureJoint::Torso},
        {FigureJoint::LeftUpperArm, FigureJoint::Torso},
        {FigureJoint::LeftLowerArm, FigureJoint::LeftUpperArm},
        {FigureJoint::LeftHand, FigureJoint::LeftLowerArm},
        {FigureJoint::RightUpperArm, FigureJoint::Torso},
        {FigureJoint::RightLowerArm, FigureJoint::RightUpperArm},
        {FigureJoint::RightHand, FigureJoint::RightLowerArm},
        {FigureJoint::LeftUpperLeg, FigureJoint::Pelvis},
        {FigureJoint::LeftLowerLeg, FigureJoint::LeftUpperLeg},
        {FigureJoint::LeftFoot, FigureJoint::LeftLowerLeg},
        {FigureJoint::RightUpperLeg, FigureJoint::Pelvis},
        {FigureJoint::RightLowerLeg, FigureJoint::RightUpperLeg},
        {FigureJoint::RightFoot, FigureJoint::RightLowerLeg},
    };
    ASSERT_NE(f.rig.joint(FigureJoint::Pelvis), nullptr);
    EXPECT_EQ(f.rig.joint(FigureJoint::Pelvis)->parent(), &f.root);
    for (const auto& [child, parent] : chain) {
        SCOPED_TRACE(engine::ToString(child));
        ASSERT_NE(f.rig.joint(child), nullptr);
        EXPECT_EQ(f.rig.joint(child)->name(), engine::ToString(child));
        EXPECT_EQ(f.rig.joint(child)->parent(), f.rig.joint(parent));
        EXPECT_NE(f.rig.joint(child)->GetComponent<engine::MeshRenderer>(), nullptr);
    }
    // Left is the figure's own left: -X, facing +Z.
    EXPECT_LT(f.rig.jointTransform(FigureJoint::LeftUpperArm)->position().x, 0.0f);
    EXPECT_GT(f.rig.jointTransform(FigureJoint::RightUpperLeg)->position().x, 0.0f);

    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(f.rig.handAnchor(), nullptr);
    EXPECT_EQ(f.rig.handAnchor()->parent(), f.rig.joint(FigureJoint::RightHand));
    ASSERT_NE(f.rig.carryAnchor(), nullptr);
    EXPECT_EQ(f.rig.carryAnchor()->parent(), f.rig.joint(FigureJoint::Torso));
    EXPECT_LT(f.rig.carryAnchor()->transform().position().z, -0.5f * f.rig.measures().bodyDepth)
        << "on the back";
}

TEST(FigureBuild, JointsPivotWhereTheLimbMeetsItsParent) {
    Built f;
    auto& hip = *f.rig.jointTransform(FigureJoint::LeftUpperLeg);
    auto& knee = *f.rig.jointTransform(FigureJoint::LeftLowerLeg);
    const glm::vec3 hipBefore = hip.position();
    const engine::Bounds thighBefore = hip.gameObject().GetComponent<engine::MeshRenderer>()->worldBounds();
    // Turning by -90 degrees about +X takes the hanging direction (0, -1, 0) to (0, 0, 1), which
    // is forward.
    hip.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0))); // leg straight forward

    EXPECT_NEAR(glm::distance(hip.position(), hipBefore), 0.0f, 1e-5f);
    // The knee swings from straight below the hip to the same height, one thigh length ahead. The
    // hip itself must not move, which holds only if the joint's origin is the pivot.
    EXPECT_NEAR(knee.position().y, hipBefore.y, 1e-4f);
    EXPECT_NEAR(knee.position().z, f.rig.measures().upperLeg, 1e-4f);
    // The thigh's geometry went with it: from hanging below the hip to lying in front of it.
    const engine::Bounds thighAfter = hip.gameObject().GetComponent<engine::MeshRenderer>()->worldBounds();
    EXPECT_LT(thighBefore.max.z, 0.2f);
    EXPECT_GT(thighAfter.max.z, 0.9f * f.rig.measures().upperLeg);
    // A level thigh reaches below the hip by no more than its own thickness, so 0.15 is enough
    // room.
    EXPECT_GT(thighAfter.min.y, hipBefore.y - 0.15f);

    f.rig.ResetPose();
    EXPECT_NEAR(knee.position().z, 0.0f, 1e-5f);
}

TEST(FigureBuild, FeetRestOnTheGroundAndTheFigureIsAsTallAsAsked) {
    // The last value is how far the top may miss the height, as a fraction of it. The capped
    // figure gets 0.05, so at 1.8 its cap may reach 0.09 higher; the helper still refuses a figure
    // more than 0.5% too short.
    const figuretest::SizeCase cases[] = {
        {"default", FigureDef{}, 0.005f},
        {"child", FigureDef{.height = 1.1f, .headSize = 0.22f, .legLength = 0.4f}, 0.005f},
        {"lanky, bald", FigureDef{.height = 2.1f, .legLength = 0.55f, .armLength = 0.45f, .hasHair = false},
         0.005f},
        {"stocky, capped", figuretest::StockyFigure(), 0.05f},
    };
    for (const auto& c : cases) {
        figuretest::ExpectStandsAsTallAsAsked(c);
    }
}

TEST(FigureBuild, OnlyTheTorsoCastsTheBlobShadow) {
    Built f(figuretest::StockyFigure());
    const auto renderers = f.root.GetComponentsInChildren<engine::MeshRenderer>();
    // There must be more renderers than joints, so that added parts such as the cap are also
    // tested for shadows and not just the limbs.
    ASSERT_GT(renderers.size(), engine::kFigureJointCount);
    std::vector<const engine::MeshRenderer*> casting;
    for (const auto* r : renderers) {
        if (r->castsShadow()) {
            casting.push_back(r);
        }
    }
    ASSERT_EQ(casting.size(), 1u);
    EXPECT_EQ(casting.front(), f.rig.torsoRenderer());
    EXPECT_EQ(&f.rig.torsoRenderer()->gameObject(), f.rig.joint(FigureJoint::Torso));
}

TEST(FigureBuild, StyleFlagsAddTheirParts) {
    struct Case {
        FigureDef def;
        bool hair, cap, helmet;
    };
    // The second case keeps hair under a cap, and the third turns hair off, so hair and headwear
    // are shown to be independent flags.
    const Case cases[] = {
        {FigureDef{}, true, false, false},
        {FigureDef{.headwear = engine::FigureHeadwear::Cap}, true, true, false},
        {FigureDef{.headwear = engine::FigureHeadwear::Helmet, .hasHair = false}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.def.headwear));
        Built f(c.def);
        const engine::GameObject& head = *f.rig.joint(FigureJoint::Head);
        EXPECT_EQ(head.FindChild("Hair") != nullptr, c.hair);
        EXPECT_EQ(head.FindChild("Cap") != nullptr, c.cap);
        EXPECT_EQ(head.FindChild("Helmet") != nullptr, c.helmet);
        EXPECT_NE(head.FindChild("Eyes"), nullptr);
    }
    // Eyes are on the face, which looks along +Z.
    Built f;
    const auto* eyes =
        f.rig.joint(FigureJoint::Head)->FindChild("Eyes")->GetComponent<engine::MeshRenderer>();
    // Compares the rearmost point of the eyes, so the whole mesh has to lie towards the front of
    // the head.
    EXPECT_GT(eyes->worldBounds().min.z, 0.5f * f.rig.measures().headRadius);
}

TEST(FigureBuild, FiguresAlikeShareMeshesAndMaterials) {
    engine::Engine engine;
    const FigureDef orange{.shirtColour = {1.0f, 0.45f, 0.04f, 1.0f}};
    auto& a = engine::BuildFigure(engine.activeScene().CreateObject("A"), orange);
    auto& b = engine::BuildFigure(engine.activeScene().CreateObject("B"), orange);
    auto& guard = engine::BuildFigure(engine.activeScene().CreateObject("C"), figuretest::StockyFigure());
    EXPECT_EQ(a.torsoRenderer()->mesh(), b.torsoRenderer()->mesh());
    EXPECT_EQ(a.torsoRenderer()->sharedMaterial(), b.torsoRenderer()->sharedMaterial());
    EXPECT_NE(a.torsoRenderer()->sharedMaterial(), guard.torsoRenderer()->sharedMaterial());
    EXPECT_NE(a.torsoRenderer()->mesh(), guard.torsoRenderer()->mesh()) << "the guard is broader";
    // One figure recoloured alone.
    a.torsoRenderer()->material().SetBaseColour({1, 0, 0, 1});
    EXPECT_EQ(b.torsoRenderer()->drawnMaterial()->baseColour(), orange.shirtColour);
}

TEST(FigureBuild, BadValuesAreLoggedAndReplaced) {
    // The capture has to exist before the figure is built, since the warnings are logged during
    // the build.
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three kinds of bad input: a negative length, a NaN, which fails every ordered comparison,
    // and a colour channel above 1. Each is replaced by the default of its own field.
    Built f(FigureDef{.height = -2.0f, .headSize = nan, .shirtColour = {2.0f, 0.0f, 0.0f, 1.0f}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "height"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "headSize"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "shirtColour"));
    const engine::Bounds b = WorldBounds(f.root);
    EXPECT_NEAR(b.max.y, FigureDef{}.height, 0.01f);
    EXPECT_EQ(f.rig.torsoRenderer()->drawnMaterial()->baseColour(), FigureDef{}.shirtColour);
}

TEST(FigureBuild, BuildingTwiceOnOneRootKeepsTheFirstFigure) {
    Built f;
    const std::size_t children = f.root.childCount();
    engine::LogCapture log;
    // Asks for a different figure on purpose: the same rig and an unchanged child count show that
    // the second definition was ignored rather than merged in.
    engine::FigureRig& again = engine::BuildFigure(f.root, figuretest::StockyFigure());
    EXPECT_EQ(&again, &f.rig);
    EXPECT_EQ(f.root.childCount(), children);
    EXPECT_EQ(f.root.GetComponents<engine::FigureRig>().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already has a figure"));
}

} // namespace
