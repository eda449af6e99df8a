/*
 * Listens to the Toggle while enabled and passes its state on to the mark's active flag.
 */
#include "sandbox/components/ToggleIndicator.h"

#include "engine/ui/Toggle.h"

namespace sandbox {

void ToggleIndicator::OnEnabled() {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.Subscribe(*this, &ToggleIndicator::Show);
        // Brings the mark up to date at once, including changes made while this component was not
        // subscribed.
        Show(toggle->isOn());
    }
}

void ToggleIndicator::OnDisabled() {
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.Unsubscribe(*this, &ToggleIndicator::Show);
    }
}

void ToggleIndicator::Show(bool on) {
    if (engine::GameObject* mark = _mark.Get()) {
        mark->SetActive(on);
    }
}

} // namespace sandbox
