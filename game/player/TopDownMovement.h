#pragma once

#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Joystick.h"
#include "game/player/MovementInfo.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace prison {

// Walks the character by the on-screen joystick, relative to a smoothed camera direction: speed
// proportional to the deflection, the direction following the camera's view with a lag, the
// facing turning at a capped rate. The joystick's external input (keyboard, gamepad, tests and
// the autopilot) is read through the joystick like a touch.
class TopDownMovement : public MovementInfo {
public:
    bool MovementEnabled = true;

    bool IsMoving() const override { return glm::length(_moveDirection) > 0.0f; }
    glm::vec3 MoveDirection() const override { return _moveDirection; }
    // Also switches the character controller's collider (it leaves every trigger).
    void DisableMovement() override;
    void EnableMovement() override;

    void Construct(engine::Joystick& joystick) { _joystick = &joystick; }
    void InjectDependencies(engine::di::Container& container) override;

    // Metres per second at full deflection; the facing turns at up to 100 x rotate speed degrees/s.
    float moveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    float rotateSpeed() const { return _rotateSpeed; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }
    // The walking direction of this frame on the ground plane (unit length or zero).
    glm::vec3 smoothedCameraRelativeDirection() const { return _smoothedCameraRelativeDirection; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Turn(float deltaTime);

    float _moveSpeed = 5.0f;
    float _rotateSpeed = 4.0f;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::GameObject> _cameraSmoother;
    glm::vec3 _moveDirection{0.0f};
    glm::vec3 _smoothedCameraRelativeDirection{0.0f};
    glm::quat _cameraRotateSmootherDirection{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Joystick> _joystick;
};

} // namespace prison
