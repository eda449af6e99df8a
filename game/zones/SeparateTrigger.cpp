/*
 * Relays the physics callbacks of its own object as events that other components can subscribe to.
 * Each callback first passes the same filter, so enter, stay and exit agree on which colliders
 * count.
 */
#include "game/zones/SeparateTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

namespace prison {

void SeparateTrigger::OnCreate() {
    // Covers every collider on this object, but none on its children.
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) {
        collider->isTrigger = true;
    }
}

bool SeparateTrigger::Reports(engine::Collider& other) const {
    // The Player component must sit on the collider's own object; a parent's is not looked up.
    return !playerOnly || other.gameObject().GetComponent<Player>() != nullptr;
}

void SeparateTrigger::OnTriggerEnter(engine::Collider& other) {
    if (Reports(other)) {
        TriggerEnter.Raise(other);
    }
}

void SeparateTrigger::OnTriggerStay(engine::Collider& other) {
    if (Reports(other)) {
        TriggerStay.Raise(other);
    }
}

void SeparateTrigger::OnTriggerExit(engine::Collider& other) {
    if (Reports(other)) {
        TriggerExit.Raise(other);
    }
}

} // namespace prison
