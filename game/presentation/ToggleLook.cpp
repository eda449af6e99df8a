/*
 * Mirrors the toggle on the same object into a plate colour and a label, by event while enabled
 * and by direct reading in Refresh.
 */
#include "game/presentation/ToggleLook.h"

#include "engine/core/GameObject.h"

namespace prison {

void ToggleLook::Show(bool on) {
    if (engine::Image* plate = _plate.Get()) {
        plate->SetColor(on ? _onColour : _offColour);
    }
    if (engine::Text* state = _state.Get()) {
        state->SetText(on ? kOnText : kOffText);
    }
}

void ToggleLook::Refresh() {
    if (const engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>()) {
        Show(toggle->isOn());
    }
}

void ToggleLook::OnEnabled() {
    if (engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.Subscribe(*this, &ToggleLook::Show);
        // Remembered so that OnDisabled unsubscribes from this very toggle without looking it up
        // again.
        _subscribed = toggle;
    }
    Refresh();
}

void ToggleLook::OnBeforeFirstFrame() {
    // Read again here to catch a toggle value set after enabling without the event.
    Refresh();
}

void ToggleLook::OnDisabled() {
    if (engine::Toggle* toggle = _subscribed.Get()) {
        toggle->onValueChanged.Unsubscribe(*this, &ToggleLook::Show);
    }
    _subscribed.Reset();
}

} // namespace prison
