/*
 * Derives a level from the upgrade zones' current costs on every call, so no level is stored here,
 * and passes each zone's payment on as a level-up.
 */
#include "game/zones/LevelByUpgrades.h"

namespace prison {

int LevelByUpgrades::Level() const {
    int level = 0;
    for (const engine::Ref<UpgradeZone>& zone : _upgradesZones) {
        // Order does not matter: costs of 0, 50 and 0 give level 2.
        if (zone && zone->CurrentCost() <= 0) {
            ++level;
        }
    }
    return level;
}

void LevelByUpgrades::OnCreate() {
    if (_upgradesZones.empty() || Level() >= static_cast<int>(_upgradesZones.size())) {
        return;
    }
    for (const engine::Ref<UpgradeZone>& zone : _upgradesZones) {
        if (UpgradeZone* z = zone.Get()) {
            z->OnMoneyTaken.Subscribe(*this, &LevelByUpgrades::ZonePaid);
        }
    }
}

void LevelByUpgrades::ZonePaid() {
    OnLevelUp.Raise();
}

} // namespace prison
