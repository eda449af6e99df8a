/*
 * Consults the canvas groups only when the control's own flag and enabled state pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

} // namespace engine
