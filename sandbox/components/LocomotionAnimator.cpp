#include "sandbox/components/LocomotionAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace sandbox {
namespace {
// Seconds for the walk amount to close most of a change: steps and stops read without flicker.
constexpr float kSmoothingSeconds = 0.08f;
} // namespace

void LocomotionAnimator::OnEnabled() {
    _last = transform().position();
}

void LocomotionAnimator::OnLateFrame() {
    const float dt = time().deltaTime;
    const glm::vec3 now = transform().position();
    const glm::vec3 moved = now - _last;
    _last = now;
    if (dt <= 0) {
        return;
    }
    const float speed = glm::length(glm::vec2(moved.x, moved.z)) / dt;
    const float wanted = std::clamp(speed / _fullSpeed, 0.0f, 1.0f);
    _moveState += (wanted - _moveState) * (1.0f - std::exp(-dt / kSmoothingSeconds));
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->SetFloat("MoveState", _moveState);
    }
}

} // namespace sandbox
