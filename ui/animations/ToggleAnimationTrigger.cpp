/*
 * Finds the toggle beside it and forwards a pointer click to the base trigger only if that toggle
 * can be used.
 */
#include "ui/animations/ToggleAnimationTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace Driftwood::UI {

void ToggleAnimationTrigger::OnCreate() {
    _toggle = gameObject().GetComponent<engine::Toggle>();
}

void ToggleAnimationTrigger::OnPointerClick(engine::PointerEventData&) {
    // Covers a toggle that was absent at creation.
    if (_toggle.Get() == nullptr) {
        _toggle = gameObject().GetComponent<engine::Toggle>();
    }
    engine::Toggle* toggle = _toggle.Get();
    if (toggle != nullptr && toggle->enabled() && toggle->IsInteractable()) {
        OnTrigger();
    }
}

} // namespace Driftwood::UI
