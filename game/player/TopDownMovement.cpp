/*
 * Turns joystick input into character motion relative to a smoothed copy of the camera's rotation.
 * Each frame reads the stick, eases the smoothed rotation toward the camera, flattens the rotated
 * input onto the ground, moves the controller, and then turns the body toward the walking
 * direction. Disabling movement halts this whole chain and switches the controller off too.
 */
#include "game/player/TopDownMovement.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"

#include <algorithm>
#include <cmath>

namespace prison {

namespace {
// Normalised linear interpolation, along the shorter arc.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product avoids blending the long way round.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    // A linear blend of unit quaternions is shorter than 1, so it must be normalised to remain a
    // rotation.
    return glm::normalize(from * (1.0f - t) + to * t);
}
} // namespace

void TopDownMovement::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &TopDownMovement::Construct);
}

void TopDownMovement::OnCreate() {
    _controller = gameObject().GetComponent<engine::CharacterController>();
    engine::Camera* camera = engine::Camera::Main(engine());
    engine::GameObject& smoother = gameObject().scene().CreateObject(gameObject().name() + "_CameraSmoother");
    if (camera != nullptr) {
        // Without a main camera the smoother stays unparented, and OnFrame uses the identity
        // rotation as the camera's.
        smoother.SetParent(&camera->gameObject(), false);
    }
    smoother.transform().SetLocalPosition(glm::vec3(0.0f));
    smoother.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _cameraSmoother = &smoother;
}

void TopDownMovement::OnDestroyed() {
    // The smoother is not a child of the character, so it has to be destroyed explicitly.
    if (engine::GameObject* smoother = _cameraSmoother.Get()) {
        engine().Destroy(*smoother);
    }
}

void TopDownMovement::DisableMovement() {
    MovementEnabled = false;
    if (engine::CharacterController* controller = _controller.Get()) {
        controller->SetEnabled(false);
    }
}

void TopDownMovement::EnableMovement() {
    MovementEnabled = true;
    if (engine::CharacterController* controller = _controller.Get()) {
        controller->SetEnabled(true);
    }
}

void TopDownMovement::OnFrame() {
    // Cleared before the enabled check, so a disabled character does not keep its last input.
    _moveDirection = glm::vec3(0.0f);
    if (!MovementEnabled) {
        return;
    }
    const engine::Joystick* joystick = _joystick.Get();
    const glm::vec2 stick = joystick != nullptr ? joystick->Direction() : glm::vec2(0.0f);
    _moveDirection = glm::vec3(stick.x, 0.0f, stick.y);
    const float dt = time().deltaTime;

    // The walking frame lags behind the camera, so a camera swing turns the walk gradually.
    engine::Camera* camera = engine::Camera::Main(engine());
    const glm::quat cameraRotation =
        camera != nullptr ? camera->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The frame time is the blend factor: a 0.02 second frame closes roughly 2 percent of the
    // remaining gap.
    _cameraRotateSmootherDirection = Nlerp(_cameraRotateSmootherDirection, cameraRotation, dt);
    if (engine::GameObject* smoother = _cameraSmoother.Get()) {
        smoother->transform().SetRotation(_cameraRotateSmootherDirection);
    }

    glm::vec3 ground = _cameraRotateSmootherDirection * _moveDirection;
    // Camera pitch tips the vector out of the ground plane and shortens its flat part. Normalising
    // below restores the length, and the stick's own magnitude is applied separately, so pitch
    // does not slow the walk.
    ground.y = 0.0f;
    _smoothedCameraRelativeDirection =
        glm::length(ground) > 0.00001f ? glm::normalize(ground) : glm::vec3(0.0f);

    // The constant downward pull keeps the character on the ground and on slopes.
    const float m = glm::length(_moveDirection);
    // Both parts scale with the move speed: at speed 5 the pull is 10 units per second, even with
    // the stick released.
    const glm::vec3 motion =
        (_smoothedCameraRelativeDirection * m + glm::vec3(0.0f, -2.0f, 0.0f)) * _moveSpeed * dt;
    if (engine::CharacterController* controller = _controller.Get()) {
        controller->Move(motion);
    }
    Turn(dt);
}

void TopDownMovement::Turn(float deltaTime) {
    // The direction is either unit length or zero, so this keeps the last facing when there is no
    // input.
    if (glm::length(_smoothedCameraRelativeDirection) <= 0.1f) {
        return;
    }
    engine::Transform& t = transform();
    const glm::quat target = engine::LookRotation(_smoothedCameraRelativeDirection);
    const glm::quat current = t.rotation();
    // The absolute value treats opposite signs as one rotation, and the cap keeps rounding from
    // pushing acos outside its domain. A dot of 0.7071 gives about 90 degrees.
    const float d = std::min(1.0f, std::fabs(glm::dot(current, target)));
    const float angle = d > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(d));
    // Returning here also avoids dividing by zero below.
    if (angle == 0.0f) {
        t.SetRotation(target);
        return;
    }
    // The turn rate is 100 degrees per second for each unit of rotate speed. At speed 10, a 0.02
    // second frame covers 20 degrees, so a 90 degree turn advances by 0.22; the cap at 1 prevents
    // overshoot.
    const float step = std::min(1.0f, _rotateSpeed * 100.0f * deltaTime / angle);
    t.SetRotation(glm::slerp(current, target, step));
}

} // namespace prison
