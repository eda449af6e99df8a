/*
 * Keeps an inside-or-outside flag from the room trigger's enter and exit events, then calls the
 * subclass hook and raises the public event, in that order.
 */
#include "game/zones/Room.h"

#include "engine/physics/Collider.h"
#include "game/zones/InteractableZone.h"

namespace prison {

void Room::OnCreate() {
    if (SeparateTrigger* trigger = _roomTrigger.Get()) {
        trigger->TriggerEnter.Subscribe(*this, &Room::TriggerEnter);
        trigger->TriggerExit.Subscribe(*this, &Room::TriggerExit);
    }
}

void Room::PlayerEnter(Player&) {
}

void Room::PlayerExit() {
}

void Room::TriggerEnter(engine::Collider& other) {
    if (Player* player = PlayerOf(other)) {
        // Set before the hook and the event, so both already see the new state through
        // PlayerInRoom().
        _playerInRoom = true;
        PlayerEnter(*player);
        OnPlayerEnter.Raise();
    }
}

void Room::TriggerExit(engine::Collider& other) {
    if (PlayerOf(other) != nullptr) {
        _playerInRoom = false;
        PlayerExit();
        OnPlayerExit.Raise();
    }
}

} // namespace prison
