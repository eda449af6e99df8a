/*
 * Drives the animator from the nav agent's movement each frame and lets callers switch the repair
 * and carrying poses; without an animator those two calls do nothing.
 */
#include "game/staff/HelperAnimatorController.h"

#include "engine/core/GameObject.h"
#include "game/staff/AgentMoveState.h"

namespace prison {

void HelperAnimatorController::OnCreate() {
    CharacterAnimatorController::OnCreate();
    _agent = gameObject().GetComponent<engine::NavAgent>();
}

void HelperAnimatorController::OnFrame() {
    UpdateMoveState(AgentMoveState(_agent.Get()));
}

void HelperAnimatorController::SetInteractingState(bool state, ECellObjectType type) {
    if (engine::Animator* animator = _animator.Get()) {
        // The type is written first, so "Interacting" does not turn true beside the type of an
        // earlier call.
        animator->SetInteger("InteractingType", static_cast<int>(type));
        animator->SetBool("Interacting", state);
    }
}

void HelperAnimatorController::SetCarryingState(bool state) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Carrying", state);
    }
}

} // namespace prison
