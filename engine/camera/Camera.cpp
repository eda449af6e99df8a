/*
 * Derives view and projection matrices from the object's transform and the lens settings, and uses
 * them to map world points to viewport and screen positions; the ray methods go the other way. The
 * matrices are rebuilt on each call, so a moved transform or changed setting shows at once. The
 * setters guard the ranges this arithmetic depends on. Being enabled or disabled adds the camera
 * to CameraSystem or removes it, and Main asks that system for its current choice.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {
// Clip w of a point in the camera's own plane; keeps the division finite.
constexpr float kMinClipW = 1e-6f;
} // namespace

Camera* Camera::Main(Engine& engine) {
    const auto* system = engine.FindSystem<CameraSystem>();
    return system != nullptr ? system->mainCamera() : nullptr;
}

void Camera::OnEnabled() {
    engine().System<CameraSystem>().Add(*this);
}

void Camera::OnDisabled() {
    // Unlike enabling, this accepts that the system may be absent and then has nothing to remove.
    if (auto* system = engine().FindSystem<CameraSystem>()) {
        system->Remove(*this);
    }
}

void Camera::SetFieldOfView(float degrees) {
    // NaN compares false with both bounds, so it needs the separate finite test.
    WARDEN_FAIL_IF(!std::isfinite(degrees) || degrees < 1 || degrees > 179, Warning, Camera,
                   "Camera on '" + gameObject().name() + "': field of view " + std::to_string(degrees) +
                       " refused (1..179 degrees)");
    _fieldOfViewDegrees = degrees;
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    // The projection divides by far minus near, so equal planes would make it infinite.
    WARDEN_FAIL_IF(!std::isfinite(nearDistance) || !std::isfinite(farDistance) || nearDistance <= 0 ||
                       farDistance <= nearDistance,
                   Warning, Camera,
                   "Camera on '" + gameObject().name() + "': clip planes " + std::to_string(nearDistance) +
                       " .. " + std::to_string(farDistance) + " refused (need 0 < near < far)");
    _near = nearDistance;
    _far = farDistance;
}

void Camera::SetViewportSize(int widthPixels, int heightPixels) {
    WARDEN_FAIL_IF(widthPixels <= 0 || heightPixels <= 0, Warning, Camera,
                   "Camera on '" + gameObject().name() + "': viewport " + std::to_string(widthPixels) +
                       " x " + std::to_string(heightPixels) + " refused; " + std::to_string(_width) + " x " +
                       std::to_string(_height) + " kept");
    _width = widthPixels;
    _height = heightPixels;
}

glm::mat4 Camera::viewMatrix() const {
    const glm::vec3 eye = transform().position();
    const glm::quat rotation = transform().rotation();
    // The up vector turns with the object too, which keeps roll and stops it from ever lining up
    // with the view direction.
    return glm::lookAtLH(eye, eye + rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfViewDegrees), aspect(), _near, _far);
}

// x and y run 0..1 across the view from the bottom left, so a point straight ahead gives 0.5, 0.5.
// z is the distance along the forward axis, negative behind the camera.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    // The sign is kept, so points behind the camera still come out mirrored; callers must check z
    // before trusting x and y.
    if (std::abs(w) < kMinClipW) {
        w = w < 0 ? -kMinClipW : kMinClipW;
    }
    return glm::vec3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 v = WorldToViewportPoint(worldPoint);
    return glm::vec3(v.x * static_cast<float>(_width), v.y * static_cast<float>(_height), v.z);
}

CameraRay Camera::ViewportPointToRay(float x, float y) const {
    // The point on the view-space plane z = 1 that projects to (x, y): the projection inverted.
    const float tanHalf = std::tan(glm::radians(_fieldOfViewDegrees) * 0.5f);
    // With a 90 degree field of view tanHalf is 1, so at aspect 2 the viewport point (1, 0.5)
    // gives (2, 0, 1).
    const glm::vec3 onPlane((x * 2.0f - 1.0f) * tanHalf * aspect(), (y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const glm::quat rotation = transform().rotation();
    CameraRay ray;
    // onPlane has z = 1, so scaling it by the near distance starts the ray on the near plane, not
    // at the eye.
    ray.origin = transform().position() + rotation * (onPlane * _near);
    ray.direction = glm::normalize(rotation * onPlane);
    return ray;
}

// Takes pixels as WorldToScreenPoint gives them, with y counted up from the bottom edge.
CameraRay Camera::ScreenPointToRay(float xPixels, float yPixels) const {
    return ViewportPointToRay(xPixels / static_cast<float>(_width), yPixels / static_cast<float>(_height));
}

} // namespace engine
