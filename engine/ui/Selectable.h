#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of controls that respond to the pointer. A control is interactable when its own flag is
// set and no enabled canvas group above it says otherwise. A non-interactable control still
// catches the pointer (it is not click-through); it just does nothing.
class Selectable : public Component {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Own flag, canvas groups, and the component being enabled on an active object.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

} // namespace engine
