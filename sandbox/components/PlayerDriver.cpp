#include "sandbox/components/PlayerDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace sandbox {

void PlayerDriver::OnFrame() {
    const engine::Joystick* stick = _stick.Get();
    _lastInput = stick != nullptr ? stick->Direction() : glm::vec2(0.0f);
    const glm::vec3 direction(_lastInput.x, 0.0f, _lastInput.y);
    if (glm::length(direction) < 1e-3f) {
        return;
    }
    engine::Transform& t = transform();
    const glm::vec3 from = t.position();
    glm::vec3 to = from + direction * (_def.speed * time().deltaTime);
    to.x = std::clamp(to.x, _def.boundsMin.x, _def.boundsMax.x);
    to.z = std::clamp(to.z, _def.boundsMin.y, _def.boundsMax.y);
    t.SetPosition(to);
    _walked += glm::length(to - from);

    const glm::quat facing = engine::LookRotation(glm::normalize(direction));
    const glm::quat now = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * facing));
    const float step = _def.turnDegreesPerSecond * time().deltaTime;
    t.SetRotation(angle <= step ? facing : glm::slerp(now, facing, step / angle));
}

} // namespace sandbox
