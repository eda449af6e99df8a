#include "game/zones/SeparateTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace prison {

void SeparateTrigger::OnCreate() {
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) {
        collider->isTrigger = true;
    }
}

void SeparateTrigger::OnTriggerEnter(engine::Collider& other) {
    TriggerEnter.Raise(other);
}

void SeparateTrigger::OnTriggerStay(engine::Collider& other) {
    TriggerStay.Raise(other);
}

void SeparateTrigger::OnTriggerExit(engine::Collider& other) {
    TriggerExit.Raise(other);
}

} // namespace prison
