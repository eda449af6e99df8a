/*
 * Ties the trigger to clicks of the button on its own object, subscribing when enabled and
 * unsubscribing when disabled.
 */
#include "ui/animations/ButtonAnimationTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Driftwood::UI {

void ButtonAnimationTrigger::OnCreate() {
    _button = gameObject().GetComponent<engine::Button>();
}

void ButtonAnimationTrigger::OnEnabled() {
    // Covers a button that was added after creation, or one that replaced a destroyed button.
    if (_button.Get() == nullptr) {
        _button = gameObject().GetComponent<engine::Button>();
    }
    if (engine::Button* button = _button.Get()) {
        button->onClick.Subscribe<BaseAnimationTrigger>(*this, &BaseAnimationTrigger::OnTrigger);
    }
}

void ButtonAnimationTrigger::OnDisabled() {
    if (engine::Button* button = _button.Get()) {
        button->onClick.Unsubscribe<BaseAnimationTrigger>(*this, &BaseAnimationTrigger::OnTrigger);
    }
}

} // namespace Driftwood::UI
