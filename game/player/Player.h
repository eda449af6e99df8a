#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/player/IInteractDisplay.h"

namespace prison {

class CellObjectBase;
class MovementInfo;
class PlayerAnimatorController;
class PlayerInventory;

// The player character's identity: its events, its floor, its carried stack and its progress
// widget. Made from the level's player template by the GameInstaller and placed at the spawn.
class Player : public engine::Component {
public:
    // The player began / stopped working on a cell object.
    engine::Event<> OnStartInteracting;
    engine::Event<> OnStopInteracting;
    // The player is now on the given floor (0 ground, 1 upper).
    engine::Event<int> OnChangeFloorEvent;

    PlayerInventory* Inventory() const { return _inventory.Get(); }
    MovementInfo* Movement() const { return _movement.Get(); }
    PlayerAnimatorController* animatorController() const { return _animatorController.Get(); }
    int CurrentFloorIndex() const { return _currentFloorIndex; }

    // Set by the template builder: the carried stack.
    void SetInventory(PlayerInventory& inventory);
    void Construct(IPlayerInteractViewSpawner* interfaceManager) { _interfaceManager = interfaceManager; }
    void InjectDependencies(engine::di::Container& container) override;

    // The cell object being repaired, or null.
    CellObjectBase* InteractingCellObject() const { return _interactingCellObject.Get(); }
    // Begins work on a cell object: remembers it, then raises OnStartInteracting.
    void StartInteractingWithAviaryObject(CellObjectBase& cellObject);
    // Ends work on a cell object: forgets it, then raises OnStopInteracting.
    void StopInteractingWithCellObject();
    // Shows the police stick, fires "Threaten", and plays the threaten voice and a light pulse.
    void ThreatenAnim();
    // Sets the floor, then raises OnChangeFloorEvent with it (also when it did not change).
    void ChangeFloor(int floorIndex);
    // Shows (true) or hides with its animation (false) the progress widget over the player.
    void ShowInteractDisoplay(bool v);
    // The fill of the widget's progress picture: 0 empty, 1 full.
    void UpdateInteractDisplay(float interactProgress);

    // The progress widget, or null when the interface made none.
    IInteractDisplay* interactDisplay() const;
    bool isInteractDisplayShown() const { return _displayShown; }
    float interactDisplayFill() const { return _displayFill; }

protected:
    void OnCreate() override;

private:
    engine::Ref<PlayerInventory> _inventory;
    engine::Ref<MovementInfo> _movement;
    engine::Ref<PlayerAnimatorController> _animatorController;
    int _currentFloorIndex = 0;
    engine::Ref<CellObjectBase> _interactingCellObject;
    IPlayerInteractViewSpawner* _interfaceManager = nullptr; // the scene's, lives as long as it
    IInteractDisplay* _display = nullptr;                    // valid while _displayLife is alive
    engine::Ref<engine::Component> _displayLife;
    bool _displayShown = false;
    float _displayFill = 0.0f;
};

} // namespace prison
