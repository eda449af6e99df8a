/*
 * Gates pointer clicks for the toggle behaviours, passing them to OnClick only when the object's
 * toggle allows it.
 */
#include "ui/toggles/BaseToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

namespace Driftwood::UI::Toggles {

void BaseToggle::OnCreate() {
    _toggle = gameObject().GetComponent<engine::Toggle>();
    if (_toggle.Get() == nullptr) {
        engine::Log::Warning("Toggle behaviour on gameObject '" + gameObject().name() +
                             "' -> no Toggle on the object");
    }
}

engine::Toggle* BaseToggle::FindToggle() {
    // The lookup repeats while the reference is empty, so a toggle added late, or one replacing a
    // destroyed toggle, is still found.
    if (_toggle.Get() == nullptr) {
        _toggle = gameObject().GetComponent<engine::Toggle>();
    }
    return _toggle.Get();
}

void BaseToggle::OnPointerClick(engine::PointerEventData&) {
    engine::Toggle* t = FindToggle();
    if (t != nullptr && t->enabled() && t->IsInteractable()) {
        OnClick();
    }
}

} // namespace Driftwood::UI::Toggles
