/*
 * Connects the player's parts: it looks up sibling components, spawns the progress widget, and
 * turns interaction and floor changes into events. The animator controller and the inventory
 * subscribe to the interaction events, while an item source drives the widget through the show and
 * fill calls. Container injection has to come before OnCreate for a widget to be made.
 */
#include "game/player/Player.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/cells/CellObjectBase.h"
#include "game/player/MovementInfo.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerInventory.h"
#include "game/presentation/Feedback.h"

namespace prison {

void Player::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &Player::Construct);
}

void Player::SetInventory(PlayerInventory& inventory) {
    _inventory = &inventory;
}

void Player::OnCreate() {
    _movement = gameObject().GetComponent<MovementInfo>();
    _animatorController = gameObject().GetComponent<PlayerAnimatorController>();
    // An inventory already given through SetInventory wins over the search among the children.
    if (_inventory.Get() == nullptr) {
        _inventory = gameObject().GetComponentInChildren<PlayerInventory>(true);
    }
    if (_interfaceManager != nullptr) {
        if (IInteractDisplay* display = _interfaceManager->SpawnPlayerInteractView()) {
            _display = display;
            _displayLife = &display->displayComponent();
            display->Setup(gameObject());
            display->UpdatePosition();
            // The widget starts hidden and stays so until ShowInteractDisoplay asks for it.
            display->Hide(true);
        }
    }
}

IInteractDisplay* Player::interactDisplay() const {
    // The raw pointer cannot tell when the widget is destroyed, so the tracked component decides
    // whether it may still be used.
    return _displayLife.Get() != nullptr ? _display : nullptr;
}

void Player::StartInteractingWithAviaryObject(CellObjectBase& cellObject) {
    // Stored before the event, because the inventory's handler reads it to choose the tool.
    _interactingCellObject = &cellObject;
    OnStartInteracting.Raise();
}

void Player::StopInteractingWithCellObject() {
    _interactingCellObject = nullptr;
    OnStopInteracting.Raise();
}

void Player::ThreatenAnim() {
    if (PlayerInventory* inventory = _inventory.Get()) {
        // The stick stays out until the animator controller's OnThreatenEnd puts it away.
        inventory->EnablePoliceStick(true);
    }
    if (PlayerAnimatorController* animator = _animatorController.Get()) {
        animator->Threaten();
    }
    PlaySound("PlayerVoiceThreaten");
    Vibrate(Marlin::VibroType::ImpactLight);
}

void Player::ChangeFloor(int floorIndex) {
    _currentFloorIndex = floorIndex;
    OnChangeFloorEvent.Raise(floorIndex);
}

void Player::ShowInteractDisoplay(bool v) {
    // Shown state and fill are recorded even when there is no widget to display them.
    _displayShown = v;
    if (IInteractDisplay* display = interactDisplay()) {
        if (v) {
            display->Show();
        } else {
            display->Hide(true);
        }
    }
}

void Player::UpdateInteractDisplay(float interactProgress) {
    _displayFill = interactProgress;
    if (IInteractDisplay* display = interactDisplay()) {
        display->UpdateInteractDisplay(interactProgress);
    }
}

} // namespace prison
