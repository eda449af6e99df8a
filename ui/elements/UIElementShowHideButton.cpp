/*
 * Turns a click into one SetShowState call on the chosen element, or a warning when there is none.
 */
#include "ui/elements/UIElementShowHideButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/elements/BaseUIElement.h"

namespace Driftwood::UI {

void UIElementShowHideButton::OnClick() {
    BaseUIElement* element = _baseUIElement.Get();
    if (element == nullptr) {
        engine::Log::Warning("UIElementShowHideButton on gameObject '" + gameObject().name() +
                             "' -> no element to show or hide");
        return;
    }
    // When toggling, a shown element gives false; otherwise `_hide` alone decides.
    const bool show = !(_toggle ? element->IsShown() : _hide);
    element->SetShowState(show, _immediate);
}

} // namespace Driftwood::UI
