/*
 * Shows one package object for holes and hides it again; Setup never hides, so Disable has to
 * follow the work.
 */
#include "game/staff/HelperInventory.h"

#include "engine/core/GameObject.h"

namespace prison {

void HelperInventory::OnCreate() {
    // Starts hidden, whatever the template's state.
    Disable();
}

void HelperInventory::Setup(ECellObjectType type) {
    if (type != ECellObjectType::Hole) {
        return;
    }
    if (engine::GameObject* package = _package.Get()) {
        package->SetActive(true);
    }
}

void HelperInventory::Disable() {
    if (engine::GameObject* package = _package.Get()) {
        package->SetActive(false);
    }
}

} // namespace prison
