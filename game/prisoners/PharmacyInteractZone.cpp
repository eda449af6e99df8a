/*
 * Turns the shared prisoner counter into one stocked by first-aid kits, where one kit refills the
 * whole stock.
 */
#include "game/prisoners/PharmacyInteractZone.h"

#include "game/presentation/UIManager.h"

namespace prison {

void PharmacyInteractZone::TryTakeItem(Player& player) {
    HandOver(player, EItemType::FirstAidKit);
}

InteractView* PharmacyInteractZone::SpawnInteractView(UIManager& uiManager) {
    return uiManager.SpawnPharmacyInteractView();
}

} // namespace prison
