#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/player/EItemType.h"
#include "game/zones/InteractableZone.h"

#include <string>

namespace engine {
class GameObject;
}

namespace prison {

class IInventory;

// An item source (the kitchen's stove, the pharmacy's cabinet): while the player stands still in
// its zone, the progress over the player fills, and each time it is full a new item jumps onto
// the player's stack, until the stack is full. The porter takes from it directly (GiveItem).
class ItemGiver : public InteractableZone {
public:
    ItemGiver() = default;
    // `itemTemplate` names the template of the items it gives, of type `itemType`.
    ItemGiver(std::string itemTemplate, EItemType itemType)
        : _itemTemplate(std::move(itemTemplate)), _itemType(itemType) {}

    EItemType ItemType() const { return _itemType; }
    // Makes an item at the spawn point and hands it to `inventory`, unless that is full.
    void GiveItem(IInventory& inventory);
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

    void SetItemSpawnPoint(engine::GameObject& point) { _itemSpawnPoint = &point; }
    void SetInteractDuration(float seconds) { _interactDuraction = seconds; }
    float interactProgress() const { return _interactProgress; }

private:
    engine::Routine GiveRoutine(engine::Ref<Player> player);

    std::string _itemTemplate;
    EItemType _itemType = EItemType::None;
    engine::Ref<engine::GameObject> _itemSpawnPoint;
    float _interactDuraction = 0.5f;
    float _interactProgress = 0.0f;
    engine::RoutineHandle _routine;
};

} // namespace prison
