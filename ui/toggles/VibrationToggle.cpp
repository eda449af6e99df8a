/*
 * Mirrors the haptics switch in the toggle. A click changes only the service; the toggle follows
 * when the service's event reaches OnVibroEnabled. Enabling reads the current state first, so the
 * toggle is right before any event arrives.
 */
#include "ui/toggles/VibrationToggle.h"

#include "app/haptics/VibroManager.h"
#include "engine/ui/Toggle.h"

namespace Driftwood::UI::Toggles {

void VibrationToggle::OnVibroEnabled(bool enabled) {
    if (engine::Toggle* t = FindToggle()) {
        t->SetIsOn(enabled);
    }
}

void VibrationToggle::Refresh() {
    OnVibroEnabled(Marlin::VibroManager::Instance().Enabled());
}

void VibrationToggle::OnEnabled() {
    Refresh();
    if (Marlin::VibroManager* manager = Marlin::VibroManager::Registered()) {
        manager->OnEnabled.Subscribe(*this, &VibrationToggle::OnVibroEnabled);
        // Kept so that OnDisabled unsubscribes from the same manager it subscribed to.
        _subscribed = manager;
    }
}

void VibrationToggle::OnBeforeFirstFrame() {
    Refresh();
}

void VibrationToggle::OnDisabled() {
    // The service may already be gone (application shutdown); then there is nothing to leave.
    if (Marlin::VibroManager* manager = _subscribed.Get()) {
        manager->OnEnabled.Unsubscribe(*this, &VibrationToggle::OnVibroEnabled);
    }
    _subscribed.Reset();
}

void VibrationToggle::OnClick() {
    Marlin::IVibroManager& manager = Marlin::VibroManager::Instance();
    manager.SetEnabled(!manager.Enabled());
}

} // namespace Driftwood::UI::Toggles
