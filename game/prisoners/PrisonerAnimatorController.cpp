/*
 * Turns calls and inventory events into animator parameters, and refreshes the walking speed every
 * frame. Several poses share the handcuffs flag and the last call wins: crying clears it until the
 * clip's end event, and breaking sets it to the opposite of its own flag.
 */
#include "game/prisoners/PrisonerAnimatorController.h"

#include "engine/core/GameObject.h"
#include "game/prisoners/PrisonerInventory.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace prison {

void PrisonerAnimatorController::OnCreate() {
    CharacterAnimatorController::OnCreate();
    _inventory = gameObject().GetComponent<PrisonerInventory>();
    _agent = gameObject().GetComponent<engine::NavAgent>();
}

void PrisonerAnimatorController::OnBeforeFirstFrame() {
    if (PrisonerInventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Subscribe(*this, &PrisonerAnimatorController::CheckCarryingState);
        inventory->OnRemove.Subscribe(*this, &PrisonerAnimatorController::CheckCarryingState);
    }
}

float PrisonerAnimatorController::MoveState() const {
    const engine::NavAgent* agent = _agent.Get();
    // A top speed of zero would make the division below invalid, so it reads as standing still.
    if (agent == nullptr || agent->speed() == 0.0f) {
        return 0.0f;
    }
    // Velocity 1.5 at top speed 3 gives 0.5; a brief overshoot is held at 1.
    return std::clamp(glm::length(agent->velocity()) / agent->speed(), 0.0f, 1.0f);
}

void PrisonerAnimatorController::OnFrame() {
    UpdateMoveState(MoveState());
}

void PrisonerAnimatorController::Handcuffs(bool v) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Handcuffs", v);
    }
}

void PrisonerAnimatorController::Crying() {
    Handcuffs(false);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("Crying");
    }
}

void PrisonerAnimatorController::OnCryingEnd() {
    Handcuffs(true);
}

void PrisonerAnimatorController::Broke(bool v) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Broke", v);
    }
    // Broke(false) therefore puts the handcuffs pose on, even if it was off before Broke(true).
    Handcuffs(!v);
}

void PrisonerAnimatorController::Laying(bool v) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Sleeping", v);
    }
}

void PrisonerAnimatorController::Victory() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("Victory");
    }
}

void PrisonerAnimatorController::CheckCarryingState() {
    const PrisonerInventory* inventory = _inventory.Get();
    if (engine::Animator* animator = _animator.Get()) {
        // A missing inventory counts as empty, which clears the flag.
        animator->SetBool("Carrying", inventory != nullptr && !inventory->IsEmpty());
    }
}

void PrisonerAnimatorController::OnAnimationEvent(std::string_view handlerName) {
    // Other event names are ignored; a renamed clip event would leave the handcuffs pose off after
    // crying.
    if (handlerName == "OnCryingEnd") {
        OnCryingEnd();
    }
}

} // namespace prison
