/*
 * Turns a volume's enter and exit events into view calls on CameraManager. Entering picks the
 * setter for the configured side; leaving restores the remembered view or selects Default. Two
 * flags link the events: one says a cell view was selected here, the other that the exit came
 * during a focus.
 */
#include "game/presentation/CameraSideTrigger.h"

#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "game/presentation/CameraManager.h"
#include "game/zones/InteractableZone.h"

namespace prison {

void CameraSideTrigger::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &CameraSideTrigger::Construct);
}

void CameraSideTrigger::Construct(CameraManager& cameraManager) {
    _cameraManager = &cameraManager;
}

void CameraSideTrigger::OnCreate() {
    if (SeparateTrigger* trigger = _separateTrigger.Get()) {
        trigger->TriggerEnter.Subscribe(*this, &CameraSideTrigger::TriggerEnter);
        trigger->TriggerExit.Subscribe(*this, &CameraSideTrigger::TriggerExit);
    }
}

void CameraSideTrigger::TriggerEnter(engine::Collider& other) {
    CameraManager* manager = _cameraManager.Get();
    if (_disable || manager == nullptr || PlayerOf(other) == nullptr) {
        return;
    }
    // Skips one entry only. Selecting the cell view again here would store that same view as the
    // previous one, and the real way out would then lead back to it.
    if (_leftDuringFocus) {
        _leftDuringFocus = false;
        return;
    }
    switch (_cameraSide) {
    case ECamera::RightSide:
        _isCell = true;
        manager->SetRightSideCamera();
        break;
    case ECamera::LeftSide:
        _isCell = true;
        manager->SetLeftSideCamera();
        break;
    case ECamera::LeftCorridor:
        manager->SetLeftCorridorCamera();
        break;
    case ECamera::RightCorridor:
        manager->SetRightCorridorCamera();
        break;
    case ECamera::LeftCellDefault:
        manager->SetLeftCellDefault();
        break;
    case ECamera::RightCellDefault:
        manager->SetRightCellDefault();
        break;
    // Entering changes nothing, yet the player's exit still selects Default.
    case ECamera::Default:
        break;
    }
}

void CameraSideTrigger::TriggerExit(engine::Collider& other) {
    CameraManager* manager = _cameraManager.Get();
    if (_disable || manager == nullptr) {
        return;
    }
    // Returns with _isCell still set, so the real exit after the focus can restore the earlier
    // view.
    if (manager->isFocusing()) {
        _leftDuringFocus = true;
        return;
    }
    if (_isCell) {
        // Cleared so that a second exit without an entry does not restore the view again.
        _isCell = false;
        manager->SetPrevCamera();
    } else if (PlayerOf(other) != nullptr) {
        manager->SetDefaultCamera();
    }
}

} // namespace prison
