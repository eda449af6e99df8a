/*
 * Updates the guardian's walking animation each frame and tracks whether the last threatening
 * gesture has finished, which GuardianAI polls between threats.
 */
#include "game/staff/GuardianAnimationController.h"

#include "engine/core/GameObject.h"
#include "game/staff/AgentMoveState.h"

namespace prison {

void GuardianAnimationController::OnCreate() {
    CharacterAnimatorController::OnCreate();
    _agent = gameObject().GetComponent<engine::NavAgent>();
}

void GuardianAnimationController::OnFrame() {
    UpdateMoveState(AgentMoveState(_agent.Get()));
}

void GuardianAnimationController::Threaten() {
    // Cleared before the trigger fires, so the end of an earlier gesture is not taken for the end
    // of this one.
    _isThreatenEnd = false;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("Threaten");
    }
}

void GuardianAnimationController::OnAnimationEvent(std::string_view handlerName) {
    if (handlerName == "OnThreatenEnd") {
        OnThreatenEnd();
    }
}

} // namespace prison
