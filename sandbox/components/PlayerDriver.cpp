/*
 * Turns the stick's direction into a step, moves the object through the controller or directly,
 * adds up the distance covered and then turns the body.
 */
#include "sandbox/components/PlayerDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace sandbox {

void PlayerDriver::OnFrame() {
    const engine::Joystick* stick = _stick.Get();
    _lastInput = stick != nullptr ? stick->Direction() : glm::vec2(0.0f);
    const glm::vec3 direction(_lastInput.x, 0.0f, _lastInput.y);
    // Shorter input counts as standing still, which also keeps a zero vector away from the
    // normalize below.
    const bool walking = glm::length(direction) >= 1e-3f;
    const float dt = time().deltaTime;
    engine::Transform& t = transform();
    const glm::vec3 from = t.position();
    const glm::vec3 step = walking ? direction * (_def.speed * dt) : glm::vec3(0.0f);

    if (auto* controller = gameObject().GetComponent<engine::CharacterController>();
        controller != nullptr && controller->isActiveAndEnabled()) {
        // A small pull while grounded keeps it on the ground down slopes and steps.
        _fallSpeed = controller->isGrounded() ? 2.0f : _fallSpeed + _def.gravity * dt;
        // Runs without input too, so gravity still acts on a standing player. _fallSpeed is
        // positive downwards, hence the minus.
        controller->Move(step - glm::vec3(0, _fallSpeed * dt, 0));
    } else if (walking) {
        glm::vec3 to = from + step;
        to.x = std::clamp(to.x, _def.boundsMin.x, _def.boundsMax.x);
        to.z = std::clamp(to.z, _def.boundsMin.y, _def.boundsMax.y);
        t.SetPosition(to);
    }
    // Read back after the move, so a step cut short by the bounds adds only what was really
    // covered.
    const glm::vec3 to = t.position();
    _walked += glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    if (!walking) {
        return;
    }
    const glm::quat facing = engine::LookRotation(glm::normalize(direction));
    const glm::quat now = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * facing));
    const float turn = _def.turnDegreesPerSecond * dt;
    // At 720 degrees per second a 0.02 s frame allows 14.4 degrees, so a 90 degree gap is closed
    // by 0.16 of the way. A zero angle takes the first branch and never divides.
    t.SetRotation(angle <= turn ? facing : glm::slerp(now, facing, turn / angle));
}

} // namespace sandbox
