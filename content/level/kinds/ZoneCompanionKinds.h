#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "levelByUpgrades": a group whose level counts its paid "zones" (upgrade zones, by name).
prison::LevelKind LevelByUpgradesKind();
// "showByBuyingZone": a group shown until all its "zones" are paid (plot markers, scaffolds).
prison::LevelKind ShowByBuyingZoneKind();
// "hideByBuyingZone": a group hidden until all its "zones" are paid (L2 tiles, the upper floor).
prison::LevelKind HideByBuyingZoneKind();

} // namespace content
