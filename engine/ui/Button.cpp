/*
 * Passes a pointer click on as onClick, unless the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

} // namespace engine
