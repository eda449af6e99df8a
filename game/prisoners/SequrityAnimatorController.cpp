/*
 * Feeds the escort's walking animation each frame with its actual speed as a share of the agent's
 * configured speed.
 */
#include "game/prisoners/SequrityAnimatorController.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace prison {

void SequrityAnimatorController::OnCreate() {
    CharacterAnimatorController::OnCreate();
    _agent = gameObject().GetComponent<engine::NavAgent>();
}

void SequrityAnimatorController::OnFrame() {
    const engine::NavAgent* agent = _agent.Get();
    float moveState = 0.0f;
    // A configured speed of 0 would divide by zero, so it counts as standing. Moving at 1.5 with a
    // speed of 3 gives 0.5.
    if (agent != nullptr && agent->speed() != 0.0f) {
        moveState = std::clamp(glm::length(agent->velocity()) / agent->speed(), 0.0f, 1.0f);
    }
    UpdateMoveState(moveState);
}

void SequrityAnimatorController::Pointing() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("Pointing");
    }
}

} // namespace prison
