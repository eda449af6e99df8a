/*
 * Checks how stick input becomes a walking direction on the ground, relative to a camera that may
 * turn. The camera's pitch is kept out of the direction, and its yaw is followed with smoothing,
 * so a sudden swing bends the walk over seconds. Each test sets the stick, steps the engine and
 * then reads the movement component.
 */
#include "game/player/TopDownMovement.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A character on a floor, a main camera looking down on it along +z, and the stick.
class TopDownMovementTest : public ::testing::Test {
protected:
    TopDownMovementTest() {
        engine::Scene& scene = engine.activeScene();
        auto& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({100, 1, 100});
        floor.AddComponent<engine::BoxCollider>();
        camera = &scene.CreateObject("Main Camera");
        camera->transform().SetPosition({0, 15, -12});
        camera->transform().SetEulerAngles({50, 0, 0});
        camera->AddComponent<engine::Camera>().SetMain(true);
        stick = &scene.CreateObject("Stick").AddComponent<engine::Joystick>();
        // The movement component is handed neither stick nor camera, so the binding and the main
        // camera are in place before the body is created.
        engine.container().BindInstance<engine::Joystick>(*stick);

        engine.BeginCreationBatch(scene);
        auto& body = scene.CreateObject("Player");
        auto& controller = body.AddComponent<engine::CharacterController>();
        controller.radius = 0.35f;
        controller.height = 1.8f;
        // Half of the 1.8 height, which puts the bottom of the capsule at the body's origin.
        controller.centre = {0, 0.9f, 0};
        movement = &body.AddComponent<prison::TopDownMovement>();
        engine.EndCreationBatch(scene);
        // The walking frame starts level and catches up with the camera's pitch; only its yaw matters.
        engine.StepSeconds(0.1, kFrame);
    }

    glm::vec3 Walk() const { return movement->smoothedCameraRelativeDirection(); }

    engine::Engine engine;
    engine::GameObject* camera = nullptr;
    engine::Joystick* stick = nullptr;
    prison::TopDownMovement* movement = nullptr;
};

TEST_F(TopDownMovementTest, ForwardIsAwayFromTheCameraAlongTheGroundEvenLookingDownSteeply) {
    stick->SetExternalInput({0, 1});
    engine.StepFrames(2, kFrame);
    // Pitched down 50 degrees, the camera's raw forward has a z of only about 0.64; a full 1 shows
    // that the flattened direction is brought back to unit length.
    EXPECT_NEAR(Walk().z, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Walk().y, 0.0f);
    EXPECT_TRUE(movement->IsMoving());
}

TEST_F(TopDownMovementTest, AfterTheCameraSwingsTheWalkFollowsGradually) {
    stick->SetExternalInput({0, 1});
    engine.StepFrames(2, kFrame);
    // A yaw of 90 degrees turns the camera's forward from +z to +x in one step.
    camera->transform().SetEulerAngles({50, 90, 0});
    engine.StepFrames(3, kFrame);
    // Still mostly the old way (+z), a little toward the new one (+x).
    EXPECT_GT(Walk().z, 0.9f);
    EXPECT_GT(Walk().x, 0.0f);
    engine.StepSeconds(1.0, kFrame);
    const float halfway = Walk().x;
    EXPECT_GT(halfway, 0.3f);
    // About a second after the swing the turn must be under way but unfinished, hence the wide
    // bounds.
    EXPECT_LT(halfway, 0.95f);
    engine.StepSeconds(5.0, kFrame);
    EXPECT_GT(Walk().x, 0.99f);
}

TEST_F(TopDownMovementTest, AtRestItKeepsItsHeadingAndIsNotMoving) {
    stick->SetExternalInput({1, 0});
    engine.StepSeconds(0.5, kFrame);
    const glm::quat heading = movement->transform().rotation();
    stick->SetExternalInput({0, 0});
    engine.StepSeconds(0.5, kFrame);
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_EQ(movement->MoveDirection(), glm::vec3(0.0f));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(glm::abs(glm::dot(movement->transform().rotation(), heading)), 1.0f, 1e-5f);
}

} // namespace
