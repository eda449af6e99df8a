/*
 * Translates player state into animator parameters. Movement is polled each frame, whereas
 * carrying and interacting change only when the inventory or the player raises an event.
 * Threatening runs the other way at its end: an animation event comes back by name and puts the
 * police stick away.
 */
#include "game/player/PlayerAnimatorController.h"

#include "engine/core/GameObject.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/player/PlayerInventory.h"

namespace prison {

void PlayerAnimatorController::OnCreate() {
    // The base call finds the animator that the other methods here use.
    CharacterAnimatorController::OnCreate();
    _player = gameObject().GetComponent<Player>();
}

void PlayerAnimatorController::OnBeforeFirstFrame() {
    Player* player = _player.Get();
    if (player == nullptr) {
        return;
    }
    // Subscribing waits until the first frame because the player resolves its inventory in its own
    // OnCreate.
    if (PlayerInventory* inventory = player->Inventory()) {
        inventory->OnAdd.Subscribe(*this, &PlayerAnimatorController::UpdateCarrying);
        inventory->OnRemove.Subscribe(*this, &PlayerAnimatorController::UpdateCarrying);
    }
    player->OnStartInteracting.Subscribe(*this, &PlayerAnimatorController::SetInteractingOn);
    player->OnStopInteracting.Subscribe(*this, &PlayerAnimatorController::SetInteractingOff);
}

void PlayerAnimatorController::OnFrame() {
    const Player* player = _player.Get();
    const MovementInfo* movement = player != nullptr ? player->Movement() : nullptr;
    // The input vector's length serves as the speed, so a half-pushed stick gives about 0.5; a
    // missing player or movement component gives 0.
    UpdateMoveState(movement != nullptr ? glm::length(movement->MoveDirection()) : 0.0f);
}

void PlayerAnimatorController::Threaten() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger("Threaten");
    }
}

void PlayerAnimatorController::OnThreatenEnd() {
    if (Player* player = _player.Get(); player != nullptr && player->Inventory() != nullptr) {
        player->Inventory()->EnablePoliceStick(false);
    }
}

void PlayerAnimatorController::OnAnimationEvent(std::string_view handlerName) {
    // Other event names are ignored, so the clip's event must carry exactly this text.
    if (handlerName == "OnThreatenEnd") {
        OnThreatenEnd();
    }
}

void PlayerAnimatorController::UpdateCarrying() {
    const Player* player = _player.Get();
    if (engine::Animator* animator = _animator.Get(); animator != nullptr && player != nullptr) {
        // Reads the stack afresh rather than trusting which event fired: taking one of two items
        // leaves this true, and taking the last makes it false.
        animator->SetBool("Carrying", player->Inventory() != nullptr && !player->Inventory()->IsEmpty());
    }
}

void PlayerAnimatorController::SetInteractingOn() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Interacting", true);
    }
}

void PlayerAnimatorController::SetInteractingOff() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool("Interacting", false);
    }
}

} // namespace prison
