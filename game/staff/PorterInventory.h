#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/player/IInventory.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

class Item;
class RendererView;

// The porter's carried stack, bottom first, at the chest. Only the top item can be taken. The stack
// is shown and hidden with the porter's floor view (the RendererView on the same object).
class PorterInventory : public engine::Component, public IInventory {
public:
    // Raised after an item was added / taken.
    engine::Event<> OnAdd;
    engine::Event<> OnRemove;

    // The stack's base: carried items become its children. Set by the template.
    engine::Ref<engine::GameObject> _itemsContainer;

    bool IsFull() const override { return Count() >= _maxItemsCount; }
    bool IsEmpty() const override { return Count() == 0; }
    // Ignored when full; otherwise the item lands on top of the others with a local jump.
    void AddItem(Item& item) override;
    // The top item when it is of `type`, else none: items lower down are never taken.
    Item* TryGetItem(EItemType type) override;
    Item* TryGetLastItem() override;
    // Lowering it keeps the items already carried.
    void SetCapacity(int capacity) { _maxItemsCount = capacity; }
    int Capacity() const { return _maxItemsCount; }

    // The stack, bottom first.
    std::vector<Item*> Items() const;
    int Count() const { return static_cast<int>(Items().size()); }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Item* TakeTop();
    void OnRendererViewEnabled(bool shown);

    int _maxItemsCount = 3;
    std::vector<engine::Ref<Item>> _items;
    engine::Ref<RendererView> _rendererView;
};

} // namespace prison
