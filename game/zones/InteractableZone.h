#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/zones/SeparateTrigger.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace prison {

class Player;

// Base of every working area on the floor. Standing listening (the default creation step) turns
// the player standing still inside the volume into StartInteract and moving or leaving into
// StopInteract; walk-through listening (cash piles) starts on every entry, moving or not.
// Subclasses must accept StopInteract without a StartInteract before it.
class InteractableZone : public engine::Component {
public:
    // The zone's volume, set by the level; may sit on another object than the zone.
    SeparateTrigger* TriggerZone() const { return _triggerZone.Get(); }
    void SetTriggerZone(SeparateTrigger* trigger) { _triggerZone = trigger; }
    // Where the volume is: staff walk to it. Null without a volume.
    engine::Transform* TriggerTransform() const;
    bool IsInteracting() const { return _isInteracting; }

    void TriggerEnter(engine::Collider& other);
    void TriggerEnterMove(engine::Collider& other);
    void TriggerStay(engine::Collider& other);
    void TriggerExit(engine::Collider& other);

    virtual void StartInteract(Player& player) = 0;
    virtual void StopInteract(Player& player) = 0;

protected:
    // Standing listening; a subclass that listens otherwise replaces it.
    void OnCreate() override;
    void ListenStanding();
    void ListenWalkThrough();
    // The player who last entered the volume; never cleared.
    Player* LastPlayer() const { return _player.Get(); }

private:
    engine::Ref<SeparateTrigger> _triggerZone;
    engine::Ref<Player> _player;
    bool _isInteracting = false;
};

// The player a collider belongs to (its object carries the Player component), or null.
Player* PlayerOf(engine::Collider& collider);

} // namespace prison
