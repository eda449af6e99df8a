#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it while interactable. onValueChanged carries the new value
// and is raised only when the value really changes.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    // For restoring saved state: no event.
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

    void OnPointerClick(PointerEventData& event) override;

private:
    bool _isOn = false;
};

} // namespace engine
