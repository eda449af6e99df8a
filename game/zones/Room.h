#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/zones/SeparateTrigger.h"

namespace engine {
class Collider;
}

namespace prison {

class Player;

// Tracks whether the player is inside an enclosed area (a cell derives from it).
class Room : public engine::Component {
public:
    engine::Event<> OnPlayerEnter;
    engine::Event<> OnPlayerExit;

    bool PlayerInRoom() const { return _playerInRoom; }
    // The room's volume, set by the level.
    SeparateTrigger* RoomTrigger() const { return _roomTrigger.Get(); }
    void SetRoomTrigger(SeparateTrigger* trigger) { _roomTrigger = trigger; }

protected:
    void OnCreate() override;
    virtual void PlayerEnter(Player& player);
    virtual void PlayerExit();

private:
    void TriggerEnter(engine::Collider& other);
    void TriggerExit(engine::Collider& other);

    engine::Ref<SeparateTrigger> _roomTrigger;
    bool _playerInRoom = false;
};

} // namespace prison
