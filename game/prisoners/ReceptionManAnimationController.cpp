/*
 * Plays the worker figure's gestures through an animator looked up once at creation; without one,
 * both gestures do nothing.
 */
#include "game/prisoners/ReceptionManAnimationController.h"

#include "engine/core/GameObject.h"

namespace prison {

void ReceptionManAnimationController::OnCreate() {
    _animator = gameObject().GetComponent<engine::Animator>();
    // The children are searched only when the figure's own object has no animator.
    if (_animator.Get() == nullptr) {
        _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    }
}

void ReceptionManAnimationController::Pointing() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("LeftHandPointing");
    }
}

void ReceptionManAnimationController::Typing(bool v) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Typing", v);
    }
}

} // namespace prison
