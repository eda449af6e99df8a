#include "game/autopilot/StickDirection.h"

#include <cmath>

namespace prison {

glm::vec2 StickForWorldDirection(const glm::quat& cameraRotation, glm::vec2 worldDirection) {
    const float length = glm::length(worldDirection);
    if (!(length > 1e-6f)) {
        return glm::vec2(0.0f);
    }
    // The stick's x and y land on the ground along the camera's right and forward axes, flattened.
    const glm::vec3 right = cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 forward = cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 r(right.x, right.z);
    const glm::vec2 f(forward.x, forward.z);
    // Solve sx * r + sy * f = direction.
    const float determinant = r.x * f.y - f.x * r.y;
    if (std::fabs(determinant) < 1e-6f) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 d = worldDirection / length;
    const glm::vec2 stick((d.x * f.y - f.x * d.y) / determinant, (r.x * d.y - d.x * r.y) / determinant);
    const float stickLength = glm::length(stick);
    if (!(stickLength > 1e-6f)) {
        return glm::vec2(0.0f);
    }
    return stick / stickLength * std::fmin(length, 1.0f);
}

} // namespace prison
