/*
 * Counts a button's clicks while enabled and writes them to a label. Disabling drops the
 * subscription but keeps the count.
 */
#include "sandbox/components/ClickCounter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace sandbox {

void ClickCounter::OnEnabled() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Subscribe(*this, &ClickCounter::Clicked);
    }
    // Shows the kept count at once: the bare caption at zero, "Hire (3)" when enabled again after
    // three clicks.
    ShowCount();
}

void ClickCounter::OnDisabled() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Unsubscribe(*this, &ClickCounter::Clicked);
    }
}

void ClickCounter::Clicked() {
    ++_clicks;
    ShowCount();
}

void ClickCounter::ShowCount() {
    if (engine::Text* label = _label.Get()) {
        label->SetText(_clicks == 0 ? _caption : _caption + " (" + std::to_string(_clicks) + ")");
    }
}

} // namespace sandbox
