/*
 * Adds a reward to a total whenever a zone's completed event fires. It listens only between enable
 * and disable, and the total is kept across both.
 */
#include "sandbox/components/CashCounter.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace sandbox {

void CashCounter::OnEnabled() {
    if (ZoneProgress* zone = _zone.Get()) {
        zone->completed.Subscribe(*this, &CashCounter::Paid);
    }
    Show();
}

void CashCounter::OnDisabled() {
    if (ZoneProgress* zone = _zone.Get()) {
        zone->completed.Unsubscribe(*this, &CashCounter::Paid);
    }
}

void CashCounter::Paid() {
    _cash += _reward;
    Show();
    // The total and label are already up to date, so a missing object costs only the sparks.
    if (engine::GameObject* sparkle = _sparkle.Get()) {
        if (auto* particles = sparkle->GetComponent<engine::ParticleSystem>()) {
            particles->Emit(30);
        }
    }
}

void CashCounter::Show() {
    if (engine::Text* label = _label.Get()) {
        label->SetText("$" + std::to_string(_cash));
    }
}

} // namespace sandbox
