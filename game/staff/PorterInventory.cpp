/*
 * Keeps a stack of references with the top at the back. Items that have ceased to exist are left
 * out of every count, since IsFull and IsEmpty go through Items, and TakeTop drops them from
 * storage. AddItem and TakeTop raise their events after the change, so listeners read the new
 * count.
 */
#include "game/staff/PorterInventory.h"

#include "engine/core/GameObject.h"
#include "game/player/Item.h"
#include "game/presentation/RendererView.h"

namespace prison {

void PorterInventory::OnCreate() {
    _rendererView = gameObject().GetComponent<RendererView>();
}

// Listens while enabled, not from creation on: a staff group is created and hidden again before
// its purchase, and the stack must still follow the view once the group shows.
void PorterInventory::OnEnabled() {
    if (RendererView* view = _rendererView.Get()) {
        view->OnEnableEvent.Subscribe(*this, &PorterInventory::OnRendererViewEnabled);
    }
}

void PorterInventory::OnDisabled() {
    if (RendererView* view = _rendererView.Get()) {
        view->OnEnableEvent.Unsubscribe(*this, &PorterInventory::OnRendererViewEnabled);
    }
}

void PorterInventory::OnRendererViewEnabled(bool shown) {
    if (engine::GameObject* container = _itemsContainer.Get()) {
        container->SetActive(shown);
    }
}

std::vector<Item*> PorterInventory::Items() const {
    std::vector<Item*> alive;
    for (const engine::Ref<Item>& item : _items) {
        if (Item* i = item.Get()) {
            alive.push_back(i);
        }
    }
    return alive;
}

void PorterInventory::AddItem(Item& item) {
    if (IsFull()) {
        return;
    }
    // The landing height is the sum of the heights below: two items of 0.2 put the third at 0.4.
    float height = 0.0f;
    for (const Item* held : Items()) {
        height += held->Height();
    }
    _items.emplace_back(&item);
    if (engine::GameObject* container = _itemsContainer.Get()) {
        // The jump target below is local, so the item has to be the container's child first.
        item.gameObject().SetParent(container, true);
    }
    item.LocalJumpTo(glm::vec3(0.0f, height, 0.0f));
    OnAdd.Raise();
}

Item* PorterInventory::TryGetItem(EItemType type) {
    const std::vector<Item*> stack = Items();
    if (stack.empty() || stack.back()->Type() != type) {
        return nullptr;
    }
    return TakeTop();
}

Item* PorterInventory::TryGetLastItem() {
    return TakeTop();
}

Item* PorterInventory::TakeTop() {
    // With dead entries gone the back is a live item, and null means an empty stack, for which
    // OnRemove is not raised.
    std::erase_if(_items, [](const engine::Ref<Item>& i) { return !i; });
    if (_items.empty()) {
        return nullptr;
    }
    Item* taken = _items.back().Get();
    _items.pop_back();
    OnRemove.Raise();
    return taken;
}

} // namespace prison
