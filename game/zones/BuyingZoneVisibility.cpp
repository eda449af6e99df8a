/*
 * Switches scenery on or off once a whole list of zones is paid. Both components check the list at
 * creation and again on each payment, so the zones can be bought in any order.
 */
#include "game/zones/BuyingZoneVisibility.h"

#include "engine/core/GameObject.h"

namespace prison {

bool AllPaid(const std::vector<engine::Ref<TackingMoneyZone>>& zones) {
    for (const engine::Ref<TackingMoneyZone>& zone : zones) {
        // An empty reference is skipped and so counts as paid.
        if (zone && zone->CurrentCost() > 0) {
            return false;
        }
    }
    return true;
}

void ShowByBuyingZone::OnCreate() {
    if (AllPaid(_tackingMoneyZones)) {
        gameObject().SetActive(false);
        return;
    }
    for (const engine::Ref<TackingMoneyZone>& zone : _tackingMoneyZones) {
        if (TackingMoneyZone* z = zone.Get()) {
            z->OnMoneyTaken.Subscribe(*this, &ShowByBuyingZone::ZonePaid);
        }
    }
}

void ShowByBuyingZone::ZonePaid() {
    // Relies on the zone's cost already reading 0 when its event fires.
    if (AllPaid(_tackingMoneyZones)) {
        gameObject().SetActive(false);
    }
}

void HideByBuyingZone::OnCreate() {
    if (AllPaid(_tackingMoneyZones)) {
        // Everything is paid already, so the object stays as it is and needs no events.
        return;
    }
    gameObject().SetActive(false);
    for (const engine::Ref<TackingMoneyZone>& zone : _tackingMoneyZones) {
        if (TackingMoneyZone* z = zone.Get()) {
            z->OnMoneyTaken.Subscribe(*this, &HideByBuyingZone::ZonePaid);
        }
    }
}

void HideByBuyingZone::ZonePaid() {
    if (AllPaid(_tackingMoneyZones)) {
        gameObject().SetActive(true);
    }
}

} // namespace prison
