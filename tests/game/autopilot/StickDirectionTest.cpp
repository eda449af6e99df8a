#include "game/autopilot/StickDirection.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Where TopDownMovement walks for a stick deflection under a camera: the stick turned by the
// camera, flattened onto the ground.
glm::vec2 Walked(const glm::quat& camera, glm::vec2 stick) {
    const glm::vec3 ground = camera * glm::vec3(stick.x, 0.0f, stick.y);
    return glm::normalize(glm::vec2(ground.x, ground.z));
}

glm::quat Camera(float yawDegrees, float pitchDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
}

TEST(StickDirection, WalksTheGuardAlongTheWorldDirectionWhateverTheCamera) {
    struct Case {
        float yaw;
        float pitch;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {0, 0, {0, 1}},      {0, 55, {1, 0}},      {90, 55, {0, 1}},   {180, 40, {1, 1}},
        {-135, 60, {-1, 2}}, {30, 80, {0.3f, -1}}, {270, 10, {-1, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat camera = Camera(c.yaw, c.pitch);
        const glm::vec2 stick = prison::StickForWorldDirection(camera, c.direction * 0.5f);
        const glm::vec2 walked = Walked(camera, stick);
        const glm::vec2 wanted = glm::normalize(c.direction);
        EXPECT_NEAR(walked.x, wanted.x, 1e-4f) << "yaw " << c.yaw << " pitch " << c.pitch;
        EXPECT_NEAR(walked.y, wanted.y, 1e-4f) << "yaw " << c.yaw << " pitch " << c.pitch;
        // The deflection asked for, held to the stick's range.
        EXPECT_NEAR(glm::length(stick), std::min(glm::length(c.direction) * 0.5f, 1.0f), 1e-4f);
    }
}

TEST(StickDirection, NoDirectionOrACameraLookingStraightDownLeavesTheStickAtRest) {
    EXPECT_EQ(prison::StickForWorldDirection(Camera(40, 50), glm::vec2(0.0f)), glm::vec2(0.0f));
    // Straight down, the stick's forward flattens to nothing: no deflection walks along z.
    EXPECT_EQ(prison::StickForWorldDirection(Camera(0, 90), glm::vec2(0, 1)), glm::vec2(0.0f));
}

} // namespace
