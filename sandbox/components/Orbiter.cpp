/*
 * Adds up frame time and recomputes the position from the total, so rounding errors in the
 * position don't build up.
 */
#include "sandbox/components/Orbiter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sandbox {

void Orbiter::OnFrame() {
    _seconds += time().deltaTime;
    Place();
}

void Orbiter::Place() {
    // A zero period holds the object at its phase angle instead of dividing by zero.
    const double turns = _def.periodSeconds != 0 ? _seconds / _def.periodSeconds : 0.0;
    const float angle = static_cast<float>(turns * glm::two_pi<double>()) + glm::radians(_def.phaseDegrees);
    const glm::vec3 offset(std::cos(angle) * _def.radius, std::sin(2.0f * angle) * _def.bobHeight,
                           std::sin(angle) * _def.radius);
    transform().SetLocalPosition(_def.centre + offset);
}

} // namespace sandbox
