/*
 * Runs a single throwing routine per bin: StartInteract replaces it, StopInteract ends it, and it
 * ends by itself once the inventory is empty or the player is gone.
 */
#include "game/player/TrashBin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/Item.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/player/PlayerInventory.h"

namespace prison {

void TrashBin::StartInteract(Player& player) {
    // Stopping the earlier routine first keeps two loops from emptying the same inventory at
    // double pace.
    StopRoutine(_routine);
    _routine = StartRoutine(ThrowRoutine(engine::Ref<Player>(&player)));
}

void TrashBin::StopInteract(Player&) {
    StopRoutine(_routine);
}

engine::Routine TrashBin::ThrowRoutine(engine::Ref<Player> player) {
    // Standing still is checked just once, before the first throw; a missing player or movement
    // also ends the wait and is sorted out in the loop.
    co_await engine::WaitUntil{[player] {
        return !player || player->Movement() == nullptr || !player->Movement()->IsMoving();
    }};
    for (;;) {
        PlayerInventory* inventory = player ? player->Inventory() : nullptr;
        if (inventory == nullptr || inventory->IsEmpty()) {
            co_return;
        }
        if (Item* item = inventory->TryGetLastItem()) {
            item->gameObject().SetParent(&gameObject(), true);
            // The landing callback holds a Ref, so an item destroyed in mid-air is skipped.
            engine::Ref<engine::GameObject> thrown(&item->gameObject());
            engine::Engine* owner = &engine();
            item->JumpTo(transform().position()).OnComplete([thrown, owner] {
                if (engine::GameObject* object = thrown.Get()) {
                    owner->Destroy(*object);
                }
            });
        }
        co_await engine::WaitForSeconds{0.5};
    }
}

} // namespace prison
