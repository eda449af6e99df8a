#include "engine/physics/Shape.h"

#include "engine/core/Random.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using engine::Shape;

glm::mat3 Yaw(float degrees) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}
const glm::mat3 kIdentity(1.0f);

// ---------------------------------------------------------------- overlap table

struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheGeometryBothWaysRound) {
    EXPECT_EQ(engine::ShapesOverlap(GetParam().a, GetParam().b), GetParam().overlaps);
    EXPECT_EQ(engine::ShapesOverlap(GetParam().b, GetParam().a), GetParam().overlaps);
}

const Shape kUnitBox = Shape::Box(glm::vec3(0), kIdentity, glm::vec3(1));
// Ramp 2 x 2 x 2 around the origin: the slope is the plane y = z.
const Shape kRamp = Shape::Ramp(glm::vec3(0), kIdentity, glm::vec3(1));

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresTouching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2, 0, 0}, 1), false},
        OverlapCase{"SpheresOverlapping", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({1.99f, 0, 0}, 1), true},
        // Beyond the box's corner: 0.9 m from the corner along the diagonal.
        OverlapCase{"SphereOffCorner", kUnitBox, Shape::Sphere(glm::vec3(1 + 0.9f / std::sqrt(3.0f)), 1.0f),
                    true},
        OverlapCase{"SphereFarOffCorner", kUnitBox,
                    Shape::Sphere(glm::vec3(1 + 1.1f / std::sqrt(3.0f)), 1.0f), false},
        OverlapCase{"SphereInsideBox", kUnitBox, Shape::Sphere({0.2f, 0, 0}, 0.1f), true},
        // A capsule lying along the box's top edge, 0.45 m beside it.
        OverlapCase{"CapsuleOverEdge", kUnitBox, Shape::Capsule({1.45f, 1.0f, -3}, {1.45f, 1.0f, 3}, 0.5f),
                    true},
        OverlapCase{"CapsuleClearOfEdge", kUnitBox,
                    Shape::Capsule({1.55f, 1.55f, -3}, {1.55f, 1.55f, 3}, 0.7f), false},
        OverlapCase{"CapsuleThroughBox", kUnitBox, Shape::Capsule({-5, 0, 0}, {5, 0.5f, 0}, 0.01f), true},
        OverlapCase{"CapsulesCrossing", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    Shape::Capsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.3f), true},
        OverlapCase{"CapsulesParallelApart", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    Shape::Capsule({-2, 0, 0.61f}, {2, 0, 0.61f}, 0.3f), false},
        // Bounds overlap but a turned box's face separates them.
        OverlapCase{"TurnedBoxesApart", kUnitBox, Shape::Box({2.3f, 0, 2.3f}, Yaw(45), glm::vec3(1)), false},
        OverlapCase{"TurnedBoxesTouching", kUnitBox, Shape::Box({1.6f, 0, 1.6f}, Yaw(45), glm::vec3(1)),
                    true},
        OverlapCase{"BoxesFaceToFace", kUnitBox, Shape::Box({2, 0, 0}, kIdentity, glm::vec3(1)), false},
        // Inside the ramp's bounds, above the slope (0.71 m away) or below it.
        OverlapCase{"BoxAboveSlope", kRamp, Shape::Box({0, 0.5f, -0.5f}, kIdentity, glm::vec3(0.2f)), false},
        OverlapCase{"BoxUnderSlope", kRamp, Shape::Box({0, 0.1f, 0.2f}, kIdentity, glm::vec3(0.2f)), true},
        OverlapCase{"TurnedBoxAboveSlope", kRamp, Shape::Box({0.5f, 0.5f, -0.5f}, Yaw(30), glm::vec3(0.2f)),
                    false},
        OverlapCase{"SphereAboveSlope", kRamp, Shape::Sphere({0, 0.5f, -0.5f}, 0.69f), false},
        OverlapCase{"SphereOnSlope", kRamp, Shape::Sphere({0, 0.5f, -0.5f}, 0.72f), true},
        // A capsule parallel to the slope, its core 0.566 m above it.
        OverlapCase{"CapsuleAlongSlope", kRamp, Shape::Capsule({0, 0.3f, -0.5f}, {0, 1.3f, 0.5f}, 0.6f),
                    true},
        OverlapCase{"CapsuleAboveSlope", kRamp, Shape::Capsule({0, 0.3f, -0.5f}, {0, 1.3f, 0.5f}, 0.5f),
                    false},
        OverlapCase{"RampOnTopOfBox", Shape::Ramp({0, 2, 0}, kIdentity, glm::vec3(1)), kUnitBox, false},
        OverlapCase{"RampsInterlocked", kRamp, Shape::Ramp({0, 0.5f, 0}, Yaw(180), glm::vec3(1)), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- against sampling

// Random boxes and ramps, turned at random, and segments near them.
struct SampledCase {
    Shape solid;
    glm::vec3 a;
    glm::vec3 b;
};

SampledCase RandomCase(engine::Random& random, engine::ShapeKind kind) {
    const glm::mat3 axes = glm::mat3_cast(random.RotationUniform());
    const glm::vec3 half(random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f));
    const glm::vec3 centre = random.InsideUnitSphere();
    SampledCase c{kind == engine::ShapeKind::Box ? Shape::Box(centre, axes, half)
                                                 : Shape::Ramp(centre, axes, half),
                  centre + random.InsideUnitSphere() * 4.0f, centre + random.InsideUnitSphere() * 4.0f};
    return c;
}

// Smallest distance from points spread densely along the segment to the solid.
float SampledDistance(const SampledCase& c) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i <= 4000; ++i) {
        const glm::vec3 p = c.a + (c.b - c.a) * (static_cast<float>(i) / 4000.0f);
        best = std::min(best, glm::distance(p, engine::ClosestPointOnShape(c.solid, p)));
    }
    return best;
}

class SampledSolids : public ::testing::TestWithParam<engine::ShapeKind> {};

TEST_P(SampledSolids, CapsuleOverlapAndContactAgreeWithDenseSampling) {
    engine::Random random(GetParam() == engine::ShapeKind::Box ? 11 : 12);
    int overlapping = 0;
    int tested = 0;
    for (int n = 0; n < 300; ++n) {
        const SampledCase c = RandomCase(random, GetParam());
        const float sampled = SampledDistance(c);
        const float radius = std::max(0.05f, sampled + random.Range(-0.5f, 0.5f));
        // Sampling overestimates by at most a few millimetres: skip the cases too close to call.
        if (std::abs(sampled - radius) < 0.01f || sampled < 1e-3f) {
            continue;
        }
        ++tested;
        const bool expected = sampled < radius;
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(engine::ShapesOverlap(c.solid, Shape::Capsule(c.a, c.b, radius)), expected) << "case " << n;
        engine::Contact contact;
        ASSERT_EQ(engine::CapsuleContact(c.a, c.b, radius, c.solid, contact), expected) << "case " << n;
        if (expected) {
            EXPECT_NEAR(contact.depth, radius - sampled, 0.01f) << "case " << n;
            EXPECT_NEAR(glm::length(contact.normal), 1.0f, 1e-4f);
            // Moving the capsule out along the normal by the depth just clears the solid.
            const glm::vec3 out = contact.normal * (contact.depth + 0.02f);
            EXPECT_FALSE(engine::ShapesOverlap(c.solid, Shape::Capsule(c.a + out, c.b + out, radius)))
                << "case " << n;
        }
    }
    EXPECT_GT(tested, 150);
    EXPECT_GT(overlapping, 50);
}

TEST_P(SampledSolids, ClosestPointIsOnTheSolidAndNoSampledPointIsCloser) {
    engine::Random random(GetParam() == engine::ShapeKind::Box ? 21 : 22);
    for (int n = 0; n < 100; ++n) {
        const SampledCase c = RandomCase(random, GetParam());
        const glm::vec3 q = c.a;
        const glm::vec3 closest = engine::ClosestPointOnShape(c.solid, q);
        const float distance = glm::distance(q, closest);
        // On the solid: a tiny sphere there overlaps it.
        EXPECT_TRUE(engine::ShapesOverlap(c.solid, Shape::Sphere(closest, 1e-3f))) << "case " << n;
        const glm::mat3& axes = c.solid.axes;
        const glm::vec3& h = c.solid.halfExtents;
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 local(random.Range(-h.x, h.x), random.Range(-h.y, h.y), random.Range(-h.z, h.z));
            if (GetParam() == engine::ShapeKind::Ramp && local.y * h.z > local.z * h.y) {
                continue; // above the slope
            }
            const glm::vec3 p = c.solid.centre + axes * local;
            ASSERT_GE(glm::distance(q, p), distance - 1e-4f) << "case " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampledSolids,
                         ::testing::Values(engine::ShapeKind::Box, engine::ShapeKind::Ramp),
                         [](const ::testing::TestParamInfo<engine::ShapeKind>& param) {
                             return std::string(param.param == engine::ShapeKind::Box ? "Box" : "Ramp");
                         });

// ---------------------------------------------------------------- contacts and faces

TEST(ShapeContact, CoreInsideABoxPushesOutThroughTheNearestFace) {
    // A vertical capsule whose core sits inside a wide, low box, nearer its top.
    const Shape slab = Shape::Box(glm::vec3(0), kIdentity, glm::vec3(5, 1, 5));
    engine::Contact contact;
    ASSERT_TRUE(engine::CapsuleContact({0.5f, 0.6f, 0}, {0.5f, 2.6f, 0}, 0.5f, slab, contact));
    EXPECT_EQ(contact.normal, glm::vec3(0, 1, 0));
    EXPECT_NEAR(contact.depth, 1.0f - 0.6f + 0.5f, 1e-5f);
    EXPECT_NEAR(contact.point.y, 1.0f, 1e-5f);
}

TEST(ShapeContact, RoundedContactAtAnEdgeAndTheFaceItBelongsTo) {
    engine::Contact contact;
    // The capsule's bottom sphere leans on the box's top edge at x = 1.
    ASSERT_TRUE(engine::CapsuleContact({1.3f, 1.3f, 0}, {1.3f, 3.0f, 0}, 0.5f, kUnitBox, contact));
    EXPECT_NEAR(contact.normal.x, contact.normal.y, 1e-5f);
    EXPECT_NEAR(contact.point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(contact.point.y, 1.0f, 1e-5f);
    EXPECT_TRUE(engine::IsOnFaceFacingUp(kUnitBox, contact.point, 0.7f))
        << "the edge belongs to the top face";
    EXPECT_FALSE(engine::IsOnFaceFacingUp(kUnitBox, glm::vec3(1, 0, 0), 0.7f)) << "middle of a side face";
    // The 45 degree slope of the ramp is a face one can stand on with a 45 degree limit only.
    EXPECT_TRUE(engine::IsOnFaceFacingUp(kRamp, glm::vec3(0, 0.2f, 0.2f), std::cos(glm::radians(45.5f))));
    EXPECT_FALSE(engine::IsOnFaceFacingUp(kRamp, glm::vec3(0, 0.2f, 0.2f), std::cos(glm::radians(44.5f))));
    EXPECT_FALSE(engine::IsOnFaceFacingUp(Shape::Sphere({0, 0, 0}, 1), glm::vec3(0, 1, 0), 0.5f));
}

} // namespace
