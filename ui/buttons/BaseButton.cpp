/*
 * Connects a sibling button's click event to OnClick() for as long as the behaviour is enabled. A
 * derived class that overrides these lifecycle steps has to call them, or the lookup or
 * subscription is lost.
 */
#include "ui/buttons/BaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Driftwood::UI::Buttons {

void BaseButton::OnCreate() {
    _button = gameObject().GetComponent<engine::Button>();
    if (_button.Get() == nullptr) {
        engine::Log::Warning("Button behaviour on gameObject '" + gameObject().name() +
                             "' -> no Button on the object; clicks cannot reach it");
    }
}

void BaseButton::OnEnabled() {
    // A button added after this behaviour is picked up here.
    if (_button.Get() == nullptr) {
        _button = gameObject().GetComponent<engine::Button>();
    }
    if (engine::Button* b = _button.Get()) {
        b->onClick.Subscribe(*this, &BaseButton::Clicked);
    }
}

void BaseButton::OnDisabled() {
    if (engine::Button* b = _button.Get()) {
        // Object and method must match the pair given to Subscribe.
        b->onClick.Unsubscribe(*this, &BaseButton::Clicked);
    }
}

} // namespace Driftwood::UI::Buttons
