/*
 * Caches the animator found below the character at creation, then forwards movement speed to it,
 * doing nothing when there is none.
 */
#include "game/player/CharacterAnimatorController.h"

#include "engine/core/GameObject.h"

namespace prison {

void CharacterAnimatorController::OnCreate() {
    _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void CharacterAnimatorController::UpdateMoveState(float moveSpeed) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetFloat("MoveState", moveSpeed);
    }
}

} // namespace prison
