/*
 * Multiplies each frame's small turn onto the current local rotation, so it builds on turns made
 * elsewhere.
 */
#include "sandbox/components/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace sandbox {

// A zero axis cannot be normalized and falls back to +Y; angleAxis needs unit length.
Spinner::Spinner(glm::vec3 localAxis, float degreesPerSecond)
    : _axis(glm::length(localAxis) > 0 ? glm::normalize(localAxis) : glm::vec3(0, 1, 0)),
      _degreesPerSecond(degreesPerSecond) {
}

void Spinner::OnFrame() {
    const float step = _degreesPerSecond * time().deltaTime;
    _turned += step;
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(step), _axis));
}

} // namespace sandbox
