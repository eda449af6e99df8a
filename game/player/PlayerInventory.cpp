/*
 * Keeps the carried stack as a list of tracked references and derives count, height and fullness
 * from the items still alive. Adding and taking change the list first, then play feedback and
 * raise an event, so subscribers see the new state. The tools are separate: the hammer follows the
 * player's interaction events, and the police stick is scaled in and out on request.
 */
#include "game/player/PlayerInventory.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/cells/CellObjectBase.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "game/presentation/Feedback.h"

#include <algorithm>

namespace prison {

void PlayerInventory::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PlayerInventory::Construct);
}

void PlayerInventory::SetTools(engine::GameObject* hummer, engine::GameObject* policeStick) {
    _hummer = hummer;
    _policeStick = policeStick;
}

void PlayerInventory::OnCreate() {
    // A player supplied by injection is kept; otherwise the nearest one on this object or above it
    // is used.
    if (_player.Get() == nullptr) {
        _player = gameObject().GetComponentInParent<Player>(true);
    }
    ToggleHoleEquipment(false);
    if (engine::GameObject* stick = _policeStick.Get()) {
        // The stick is hidden by zero scale, not deactivated, so EnablePoliceStick can grow it
        // from nothing.
        stick->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

void PlayerInventory::OnBeforeFirstFrame() {
    if (Player* player = _player.Get()) {
        // Which tool a repair shows depends on the object worked on; stopping always puts it away.
        player->OnStartInteracting.Subscribe(*this, &PlayerInventory::ShowEquipmentForCellObject);
        player->OnStopInteracting.Subscribe(*this, &PlayerInventory::HideHoleEquipment);
    }
}

std::vector<Item*> PlayerInventory::items() const {
    std::vector<Item*> alive;
    for (const engine::Ref<Item>& item : _items) {
        // Items destroyed elsewhere leave empty references behind; skipping them keeps such items
        // from using up capacity or height.
        if (Item* i = item.Get()) {
            alive.push_back(i);
        }
    }
    return alive;
}

int PlayerInventory::count() const {
    return static_cast<int>(items().size());
}

float PlayerInventory::stackHeight() const {
    float height = 0.0f;
    for (const Item* item : items()) {
        height += item->Height();
    }
    return height;
}

void PlayerInventory::AddItem(Item& item) {
    if (IsFull()) {
        return;
    }
    // Measured before the item joins the list, otherwise its own height would be counted. With two
    // items of 0.3 already carried, the third lands at 0.6.
    const float height = stackHeight();
    _items.emplace_back(&item);
    if (engine::GameObject* container = _itemsContainer.Get()) {
        // Parented before the jump, whose target is a position local to the container.
        item.gameObject().SetParent(container, true);
    }
    item.LocalJumpTo(glm::vec3(0.0f, height, 0.0f));
    PlaySound("InventoryAddItem");
    Vibrate(Marlin::VibroType::ImpactLight);
    OnAdd.Raise();
}

Item* PlayerInventory::TryGetItem(EItemType type) {
    const std::vector<Item*> stack = items();
    // The list runs bottom first, so the first match is the lowest item of that type.
    auto found =
        std::find_if(stack.begin(), stack.end(), [type](const Item* i) { return i->Type() == type; });
    if (found == stack.end()) {
        return nullptr;
    }
    Item* taken = *found;
    // Removes the taken item and, in the same pass, references to items that no longer exist.
    _items.erase(std::remove_if(_items.begin(), _items.end(),
                                [taken](const engine::Ref<Item>& i) { return i.Get() == taken || !i; }),
                 _items.end());
    // The rest settle at once, without animation.
    float height = 0.0f;
    // Removing from the middle leaves a gap, so heights are summed again from the base. If the
    // lowest of three 0.3 items goes, the others move to 0 and 0.3.
    for (Item* item : items()) {
        item->transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
        height += item->Height();
    }
    PlayTakeFeedback();
    OnRemove.Raise();
    return taken;
}

Item* PlayerInventory::TryGetLastItem() {
    const std::vector<Item*> stack = items();
    if (stack.empty()) {
        return nullptr;
    }
    Item* taken = stack.back();
    // Nothing sits above the top item, so the rest need no repositioning here.
    _items.erase(std::remove_if(_items.begin(), _items.end(),
                                [taken](const engine::Ref<Item>& i) { return i.Get() == taken || !i; }),
                 _items.end());
    PlayTakeFeedback();
    OnRemove.Raise();
    return taken;
}

void PlayerInventory::PlayTakeFeedback() {
    PlaySound("InventoryGetItem");
    Vibrate(Marlin::VibroType::ImpactLight);
}

void PlayerInventory::EnablePoliceStick(bool show) {
    engine::GameObject* stick = _policeStick.Get();
    if (stick == nullptr) {
        return;
    }
    // A running tween is ended first so that two do not drive the scale in opposite directions.
    if (_policeStickTween.IsActive()) {
        _policeStickTween.Kill();
    }
    _policeStickTween = engine::tweens::Scale(stick->transform(), glm::vec3(show ? 1.0f : 0.0f), 0.5f);
}

void PlayerInventory::ShowEquipmentForCellObject() {
    Player* player = _player.Get();
    const CellObjectBase* object = player != nullptr ? player->InteractingCellObject() : nullptr;
    // Other kinds of cell object show no tool. The player stores the object before raising the
    // event, so it is available here.
    if (object != nullptr && object->Type == ECellObjectType::Hole) {
        ToggleHoleEquipment(true);
    }
}

void PlayerInventory::ToggleHoleEquipment(bool show) {
    if (engine::GameObject* hummer = _hummer.Get()) {
        hummer->SetActive(show);
    }
}

} // namespace prison
