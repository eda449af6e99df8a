/*
 * Joins walking and falling into one move per frame, then judges from the position reached whether
 * the leg is done. A finished leg flips the sign, starts a rest and becomes the start of the next.
 */
#include "sandbox/components/ControllerWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>

namespace sandbox {

void ControllerWalker::OnCreate() {
    // Flattened before the length test, so a vertical direction counts as none and normalize never
    // divides by zero.
    _def.direction.y = 0;
    if (glm::length(_def.direction) < 1e-4f) {
        engine::Log::Warning("Controller walker on '" + gameObject().name() + "': no direction; walking +Z");
        _def.direction = {0, 0, 1};
    }
    _def.direction = glm::normalize(_def.direction);
    _legStart = transform().position();
    _highest = _legStart.y;
}

void ControllerWalker::OnFrame() {
    auto* controller = gameObject().GetComponent<engine::CharacterController>();
    if (controller == nullptr) {
        return;
    }
    const float dt = time().deltaTime;
    glm::vec3 step(0.0f);
    if (_rest > 0) {
        _rest -= dt;
    } else {
        const glm::vec3 heading = _def.direction * _sign;
        step = heading * (_def.speed * dt);
        transform().SetRotation(engine::LookRotation(heading));
    }
    // Gravity is ours to add; the ground stops it.
    _fallSpeed = controller->isGrounded() ? 2.0f : _fallSpeed + _def.gravity * dt;
    // On the ground the fall speed is 2, not 0, so each move still presses down, during rests too.
    controller->Move(step - glm::vec3(0, _fallSpeed * dt, 0));

    const glm::vec3 at = transform().position();
    _highest = std::max(_highest, at.y);
    // Only progress along the heading counts, so sliding sideways or climbing does not end a leg.
    if (_rest <= 0 && glm::dot(at - _legStart, _def.direction * _sign) >= _def.distance) {
        _sign = -_sign;
        _legStart = at;
        _rest = _def.restSeconds;
        ++_legs;
    }
}

} // namespace sandbox
