/*
 * Turns the events of a separate trigger volume into StartInteract and StopInteract calls on a
 * subclass. With standing listening, entry just remembers the player, and each stay tick compares
 * the player's movement with _isInteracting, so a call goes out only when the two disagree. With
 * walk-through listening, entry itself starts the interaction and stay events are not heard.
 */
#include "game/zones/InteractableZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"

namespace prison {

Player* PlayerOf(engine::Collider& collider) {
    return collider.gameObject().GetComponent<Player>();
}

engine::Transform* InteractableZone::TriggerTransform() const {
    SeparateTrigger* trigger = _triggerZone.Get();
    return trigger != nullptr ? &trigger->transform() : nullptr;
}

void InteractableZone::OnCreate() {
    ListenStanding();
}

void InteractableZone::ListenStanding() {
    // The volume must be set before creation: without one nothing is subscribed, and
    // SetTriggerZone does not subscribe later.
    SeparateTrigger* trigger = _triggerZone.Get();
    if (trigger == nullptr) {
        return;
    }
    trigger->TriggerEnter.Subscribe(*this, &InteractableZone::TriggerEnter);
    trigger->TriggerExit.Subscribe(*this, &InteractableZone::TriggerExit);
    trigger->TriggerStay.Subscribe(*this, &InteractableZone::TriggerStay);
}

void InteractableZone::ListenWalkThrough() {
    SeparateTrigger* trigger = _triggerZone.Get();
    if (trigger == nullptr) {
        return;
    }
    trigger->TriggerEnter.Subscribe(*this, &InteractableZone::TriggerEnterMove);
    trigger->TriggerExit.Subscribe(*this, &InteractableZone::TriggerExit);
}

void InteractableZone::TriggerEnter(engine::Collider& other) {
    if (Player* player = PlayerOf(other)) {
        _player = player;
    }
}

// Leaves _isInteracting untouched, so IsInteracting() stays false in a zone that listens this way
// only.
void InteractableZone::TriggerEnterMove(engine::Collider& other) {
    if (Player* player = PlayerOf(other)) {
        _player = player;
        StartInteract(*player);
    }
}

void InteractableZone::TriggerStay(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (player == nullptr) {
        return;
    }
    // A player without movement info counts as standing still.
    const bool moving = player->Movement() != nullptr && player->Movement()->IsMoving();
    if (moving && _isInteracting) {
        StopInteract(*player);
        _isInteracting = false;
    } else if (!moving && !_isInteracting) {
        StartInteract(*player);
        _isInteracting = true;
    }
}

void InteractableZone::TriggerExit(engine::Collider& other) {
    if (Player* player = PlayerOf(other)) {
        // Runs even if the player crossed the volume without ever standing still.
        StopInteract(*player);
        _isInteracting = false;
    }
}

} // namespace prison
