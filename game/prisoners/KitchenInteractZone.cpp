/*
 * Ties the counter to food: the player hands over food, and the ring comes from the kitchen
 * template.
 */
#include "game/prisoners/KitchenInteractZone.h"

#include "game/presentation/UIManager.h"

namespace prison {

void KitchenInteractZone::TryTakeItem(Player& player) {
    HandOver(player, EItemType::Food);
}

InteractView* KitchenInteractZone::SpawnInteractView(UIManager& uiManager) {
    return uiManager.SpawnKitchenInteractView();
}

} // namespace prison
