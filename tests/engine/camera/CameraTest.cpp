/*
 * Checks a camera's projection, the rays that undo it, the choice of the main camera and the
 * refusal of bad settings. The projection tests place points by the frame's half width and half
 * height at depth 10 and expect viewport positions with (0, 0) at the bottom left, (1, 1) at the
 * top right and z as depth along the view direction. The ray tests go the other way and compare
 * points on a ray with the projection.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

// 60 degrees of vertical field of view on a 16:9 viewport: at depth 10 the frame spans
// +-10 tan(30) vertically and 16/9 of that horizontally.
const float kHalfHeight10 = 10.0f * std::tan(glm::radians(30.0f));
// tan(30) is about 0.577, so the half height is 5.77 and this is 10.26. It has to come after
// kHalfHeight10, as the two are computed in the order written.
const float kHalfWidth10 = kHalfHeight10 * 16.0f / 9.0f;

struct CameraRig {
    engine::Engine engine;
    engine::GameObject& object = engine.activeScene().CreateObject("Main Camera");
    engine::Camera& camera = object.AddComponent<engine::Camera>();

    CameraRig(glm::vec3 position = glm::vec3(0), glm::vec3 eulerDegrees = glm::vec3(0)) {
        camera.SetViewportSize(1600, 900);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(eulerDegrees);
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraProjection, WorldPointsLandWhereTheFrustumPutsThem) {
    struct Case {
        const char* label;
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;
        glm::vec3 point;
        glm::vec3 viewport;
    };
    const glm::vec3 here(0);
    const glm::vec3 level(0);
    const glm::vec3 yawRight(0, 90, 0);  // looks along +X; its right is -Z
    const glm::vec3 pitchDown(90, 0, 0); // looks along -Y; its up is +Z
    const Case cases[] = {
        {"straight ahead", here, level, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", here, level, {0, kHalfHeight10, 10}, {0.5f, 1, 10}},
        {"right edge", here, level, {kHalfWidth10, 0, 10}, {1, 0.5f, 10}},
        {"right and up, half way",
         here,
         level,
         {kHalfWidth10 / 2, kHalfHeight10 / 2, 10},
         {0.75f, 0.75f, 10}},
        {"bottom left corner", here, level, {-kHalfWidth10, -kHalfHeight10, 10}, {0, 0, 10}},
        {"off screen to the right", here, level, {3 * kHalfWidth10, 0, 10}, {2, 0.5f, 10}},
        {"behind", here, level, {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"turned right: ahead", {2, 3, 4}, yawRight, {12, 3, 4}, {0.5f, 0.5f, 10}},
        {"turned right: -Z is its right", {2, 3, 4}, yawRight, {12, 3, 4 - kHalfWidth10}, {1, 0.5f, 10}},
        {"turned right: +X behind it is behind", {2, 3, 4}, yawRight, {-8, 3, 4}, {0.5f, 0.5f, -10}},
        {"looking down: +Z is up", {0, 10, 0}, pitchDown, {0, 0, kHalfHeight10}, {0.5f, 1, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // In the turned cases the camera stands at (2, 3, 4) facing +X, so (12, 3, 4) is 10 ahead,
        // and lowering z by the half width reaches the right edge.
        CameraRig rig(c.cameraPosition, c.cameraEuler);
        ExpectNear(rig.camera.WorldToViewportPoint(c.point), c.viewport);
        // Screen points are viewport points in pixels with the depth left alone. The looser
        // tolerance allows for the larger numbers: the off-screen case lies at 2 * 1600 = 3200.
        ExpectNear(rig.camera.WorldToScreenPoint(c.point), c.viewport * glm::vec3(1600, 900, 1), 0.05f);
    }
}

TEST(CameraProjection, AspectFollowsTheViewportSize) {
    CameraRig rig;
    rig.camera.SetViewportSize(900, 900);
    // Square: the right edge is as far out as the top edge.
    ExpectNear(rig.camera.WorldToViewportPoint({kHalfHeight10, 0, 10}), {1, 0.5f, 10});

    engine::LogCapture capture;
    // A refused size leaves both numbers alone: the width is still 900 and the aspect 1, not a mix
    // of old and new.
    rig.camera.SetViewportSize(0, 600);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "viewport 0 x 600 refused"));
    EXPECT_EQ(rig.camera.viewportWidth(), 900);
    EXPECT_FLOAT_EQ(rig.camera.aspect(), 1.0f);
}

TEST(CameraRays, RayThroughTheCentreIsTheForwardDirectionFromTheNearPlane) {
    const glm::vec3 poses[][2] = {{{0, 0, 0}, {0, 0, 0}}, {{2, 3, 4}, {0, 90, 0}}, {{0, 10, 0}, {90, 0, 0}}};
    for (const auto& pose : poses) {
        CameraRig rig(pose[0], pose[1]);
        SCOPED_TRACE(testing::Message() << "euler " << pose[1].x << ", " << pose[1].y);
        const glm::vec3 forward = rig.object.transform().forward();
        for (const auto& ray :
             {rig.camera.ViewportPointToRay(0.5f, 0.5f), rig.camera.ScreenPointToRay(800, 450)}) {
            ExpectNear(ray.direction, forward);
            ExpectNear(ray.origin, pose[0] + forward * rig.camera.nearClip());
        }
    }
}

TEST(CameraRays, RaysPassThroughThePointsThatProjectThere) {
    CameraRig rig({1, 2, 3}, {10, 30, 0});
    const glm::vec2 viewportPoints[] = {{0, 0}, {1, 1}, {0.25f, 0.8f}, {0.9f, 0.1f}};
    for (const auto& v : viewportPoints) {
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y);
        const engine::CameraRay ray = rig.camera.ViewportPointToRay(v.x, v.y);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // A point on the ray must project to where the ray was cast. The 50 is measured along the
        // slanted ray, so the depth differs between the cases and only its sign is checked.
        const glm::vec3 far = rig.camera.WorldToViewportPoint(ray.GetPoint(50));
        EXPECT_NEAR(far.x, v.x, 1e-4f);
        EXPECT_NEAR(far.y, v.y, 1e-4f);
        EXPECT_GT(far.z, 0);
    }
    // The corner ray of a level camera meets the frustum corner at depth 10.
    CameraRig level;
    const engine::CameraRay corner = level.camera.ViewportPointToRay(1, 1);
    const glm::vec3 expected(kHalfWidth10, kHalfHeight10, 10);
    // The ray starts on the near plane, not at the eye, so the distance to the corner is found by
    // projecting onto the unit direction. The result is the ray's nearest point to the corner and
    // equals it only if the ray passes through.
    const float along = glm::dot(expected - corner.origin, corner.direction);
    ExpectNear(corner.GetPoint(along), expected);
}

TEST(CameraMain, TheCameraMarkedMainElseTheFirstEnabled) {
    engine::Engine e;
    EXPECT_EQ(engine::Camera::Main(e), nullptr);
    auto& first = e.activeScene().CreateObject("First");
    auto& a = first.AddComponent<engine::Camera>();
    auto& b = e.activeScene().CreateObject("Second").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(e), &a);
    b.SetMain(true);
    EXPECT_EQ(engine::Camera::Main(e), &b);
    // The mark on b is ignored while b is disabled, but it is kept: enabling b below makes it main
    // again without another SetMain.
    b.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(e), &a);
    first.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(e), nullptr);
    b.SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(e), &b);

    engine::Engine other;
    EXPECT_EQ(engine::Camera::Main(other), nullptr) << "one main camera per engine";
}

TEST(CameraSettings, BadValuesAreRefusedAndLogged) {
    CameraRig rig;
    engine::LogCapture capture;
    rig.camera.SetFieldOfView(0);
    // NaN compares false with any number, so a check like value <= 0 alone would let it in.
    rig.camera.SetFieldOfView(std::nanf(""));
    rig.camera.SetClipPlanes(5, 1);
    rig.camera.SetClipPlanes(0, 100);
    EXPECT_EQ(capture.Count("refused"), 4);
    EXPECT_FLOAT_EQ(rig.camera.fieldOfViewDegrees(), 60.0f);
    EXPECT_FLOAT_EQ(rig.camera.nearClip(), 0.3f);
    EXPECT_FLOAT_EQ(rig.camera.farClip(), 1000.0f);
}

} // namespace
