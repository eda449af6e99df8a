/*
 * Keeps a virtual camera's object placed against its targets, and registered with CameraSystem
 * while it is enabled. UpdatePose writes the object's transform, and pose() reads that transform
 * back together with the field of view, so the pose is not stored twice.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <string>

namespace engine {
namespace {
// ln(100): the gap left after `damping` seconds is 1%.
constexpr float kLnHundred = 4.60517019f;

float Approach(float current, float target, float dampingSeconds, float deltaSeconds) {
    if (dampingSeconds <= 0) {
        return target;
    }
    // With a damping of 1 s, a 0.5 s step keeps exp(-2.303) = 0.1 of the gap. Two such steps keep
    // 0.01, the same as one step of 1 s.
    const float kept = std::exp(-kLnHundred * deltaSeconds / dampingSeconds);
    return target + (current - target) * kept;
}
} // namespace

void VirtualCamera::SetFieldOfView(float degrees) {
    WARDEN_FAIL_IF(!std::isfinite(degrees) || degrees < 1 || degrees > 179, Warning, Camera,
                   "Virtual camera on '" + gameObject().name() + "': field of view " +
                       std::to_string(degrees) + " refused (1..179 degrees)");
    _fieldOfViewDegrees = degrees;
}

CameraPose VirtualCamera::pose() const {
    return CameraPose{transform().position(), transform().rotation(), _fieldOfViewDegrees};
}

void VirtualCamera::UpdatePose(float deltaSeconds) {
    const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0f;
    Transform& t = transform();
    if (const GameObject* target = _follow.Get()) {
        const glm::vec3 wanted = target->transform().position() + _followOffset.offset;
        if (_snapNextUpdate) {
            t.SetPosition(wanted);
        } else {
            const glm::vec3 now = t.position();
            const glm::vec3& d = _followOffset.dampingSeconds;
            t.SetPosition(glm::vec3(Approach(now.x, wanted.x, d.x, dt), Approach(now.y, wanted.y, d.y, dt),
                                    Approach(now.z, wanted.z, d.z, dt)));
        }
    }
    // Turning comes after the move, so the direction is taken from the new position.
    if (const GameObject* target = _lookAt.Get()) {
        t.LookAt(target->transform().position() + _lookAtOffset);
    }
    // Cleared even when there is no follow target: one set later is approached with damping.
    _snapNextUpdate = false;
}

void VirtualCamera::OnEnabled() {
    _snapNextUpdate = true;
    engine().System<CameraSystem>().Add(*this);
}

void VirtualCamera::OnDisabled() {
    // FindSystem can return null, and then there is no registry to leave.
    if (auto* system = engine().FindSystem<CameraSystem>()) {
        system->Remove(*this);
    }
}

} // namespace engine
