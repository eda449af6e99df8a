/*
 * Splits camera placement into a direction, taken once from the object's starting position, and a
 * distance, solved again each frame from the current field of view and aspect. The two are then
 * combined into a position.
 */
#include "sandbox/components/ViewFitter.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sandbox {

void ViewFitter::OnCreate() {
    const glm::vec3 offset = transform().position() - _def.centre;
    // Normalising a near-zero offset would divide by almost nothing, so a camera created at the
    // centre gets a fixed direction, already of unit length.
    _towardsCamera = glm::length(offset) > 1e-4f ? glm::normalize(offset) : glm::vec3(0, 0.6f, -0.8f);
    _distance = glm::length(offset);
}

float ViewFitter::FitDistance(float verticalFovDegrees, float aspect) const {
    const float tanV = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    const float tanH = tanV * aspect;
    const glm::vec3 forward = -_towardsCamera;
    const glm::quat look = engine::LookRotation(forward);
    const glm::vec3 right = look * glm::vec3(1, 0, 0);
    const glm::vec3 up = look * glm::vec3(0, 1, 0);
    float distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = sign * _def.halfExtents * _def.margin;
        // A corner at depth z past the centre is in view when |x| <= (d + z) tan(half angle).
        const float depth = glm::dot(p, forward);
        // The largest need over all corners wins. With a 90 degree view, aspect 1 and a margined
        // half extent of 1, seen face on, a near corner has depth -1 and asks for 1 / 1 + 1 = 2.
        distance = std::max(distance, std::abs(glm::dot(p, right)) / tanH - depth);
        distance = std::max(distance, std::abs(glm::dot(p, up)) / tanV - depth);
    }
    return distance;
}

void ViewFitter::OnFrame() {
    const auto* view = gameObject().GetComponent<engine::VirtualCamera>();
    const engine::Camera* camera = engine::Camera::Main(engine());
    if (view == nullptr || camera == nullptr) {
        return;
    }
    _distance = FitDistance(view->fieldOfViewDegrees(), camera->aspect());
    transform().SetPosition(_def.centre + _towardsCamera * _distance);
    transform().LookAt(_def.centre);
}

} // namespace sandbox
