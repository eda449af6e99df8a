#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/player/IInventory.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

class Item;
class Player;

// The player's carried stack: items on the back in order of arrival, bottom first, each sitting
// on the heights of those below. Also shows the player's tools: the hammer while repairing a
// hole, the police stick while threatening. Carried items are not saved.
class PlayerInventory : public engine::Component, public IInventory {
public:
    // Raised after an item was added / taken.
    engine::Event<> OnAdd;
    engine::Event<> OnRemove;

    // Set by the template: the stack's base (carried items become its children) and the tools.
    void SetItemsContainer(engine::GameObject& container) { _itemsContainer = &container; }
    void SetTools(engine::GameObject* hummer, engine::GameObject* policeStick);
    // Optional: while the container is still making the player, this is its own inventory and
    // finds the player on its object at creation.
    void Construct(Player* player) { _player = player; }
    void InjectDependencies(engine::di::Container& container) override;

    bool IsFull() const override { return count() >= _maxItemsCount; }
    bool IsEmpty() const override { return count() == 0; }
    void AddItem(Item& item) override;
    Item* TryGetItem(EItemType type) override;
    Item* TryGetLastItem() override;
    void SetCapacity(int capacity) { _maxItemsCount = capacity; }
    int capacity() const { return _maxItemsCount; }

    // Scales the police stick to 1 (true) or 0 (false) over 0.5 seconds.
    void EnablePoliceStick(bool show);
    // Shows or hides the hammer.
    void ToggleHoleEquipment(bool show);

    // The stack, bottom first.
    std::vector<Item*> items() const;
    int count() const;
    // The sum of the carried items' heights, metres.
    float stackHeight() const;
    engine::GameObject* itemsContainer() const { return _itemsContainer.Get(); }
    engine::GameObject* hummer() const { return _hummer.Get(); }
    engine::GameObject* policeStick() const { return _policeStick.Get(); }

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    void HideHoleEquipment() { ToggleHoleEquipment(false); }
    // The hammer shows for a hole.
    void ShowEquipmentForCellObject();
    void PlayTakeFeedback();

    engine::Ref<engine::GameObject> _itemsContainer;
    int _maxItemsCount = 3;
    engine::Ref<engine::GameObject> _hummer;
    engine::Ref<engine::GameObject> _policeStick;
    std::vector<engine::Ref<Item>> _items;
    engine::Ref<Player> _player;
    engine::Tween _policeStickTween;
};

} // namespace prison
