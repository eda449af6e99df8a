/*
 * Fills a progress value frame by frame in a routine and hands over a new item each time it
 * reaches 1, stopping once the inventory is full. StartInteract and StopInteract own that routine,
 * and a direct GiveItem call skips the progress entirely.
 */
#include "game/player/ItemGiver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "game/player/PlayerInventory.h"

namespace prison {

void ItemGiver::GiveItem(IInventory& inventory) {
    if (inventory.IsFull()) {
        return;
    }
    engine::GameObject* point = _itemSpawnPoint.Get();
    const engine::Transform& at = point != nullptr ? point->transform() : transform();
    engine::GameObject* made = engine().Instantiate(_itemTemplate, at.position(), at.rotation());
    Item* item = made != nullptr ? made->GetComponent<Item>() : nullptr;
    if (item != nullptr) {
        inventory.AddItem(*item);
    }
}

void ItemGiver::StartInteract(Player& player) {
    // Stopping the previous routine first keeps two from advancing the same progress at once.
    StopRoutine(_routine);
    _routine = StartRoutine(GiveRoutine(engine::Ref<Player>(&player)));
}

void ItemGiver::StopInteract(Player& player) {
    StopRoutine(_routine);
    player.ShowInteractDisoplay(false);
    _interactProgress = 0.0f;
}

engine::Routine ItemGiver::GiveRoutine(engine::Ref<Player> player) {
    if (!player || player->Inventory() == nullptr || player->Inventory()->IsFull()) {
        co_return;
    }
    player->ShowInteractDisoplay(true);
    for (;;) {
        if (_interactProgress < 1.0f) {
            // With the default 0.5 seconds, a 0.02 second frame adds 0.04, so an item takes about
            // 25 frames.
            _interactProgress += time().deltaTime / _interactDuraction;
            player->UpdateInteractDisplay(_interactProgress);
            co_await engine::WaitForNextFrame{};
            // The player or its inventory may have gone during the wait, so both are tested again
            // before use.
            if (!player || player->Inventory() == nullptr) {
                co_return;
            }
            continue;
        }
        GiveItem(*player->Inventory());
        player->ShowInteractDisoplay(false);
        _interactProgress = 0.0f;
        if (player->Inventory()->IsFull()) {
            co_return;
        }
        player->ShowInteractDisoplay(true);
    }
}

} // namespace prison
