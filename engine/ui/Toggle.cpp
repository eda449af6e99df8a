/*
 * Flips an on/off value on click, storing it before listeners run so isOn() agrees.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) {
        return;
    }
    _isOn = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

} // namespace engine
