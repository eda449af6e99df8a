/*
 * Ties each kind name to the object that handles it, in one table built on the first call and
 * shared by later ones. The level tools pass this table along when they look for or rename
 * saveable nodes, so both work from the same set of kinds. The handlers are made with no
 * arguments, so nothing about a particular level or engine is handed to them here.
 */
#include "content/level/LevelKindTable.h"

#include "content/level/kinds/BuyingZoneKind.h"
#include "content/level/kinds/CameraRigKind.h"
#include "content/level/kinds/CameraVolumeKind.h"
#include "content/level/kinds/CellKind.h"
#include "content/level/kinds/ExitPointKind.h"
#include "content/level/kinds/FloorKind.h"
#include "content/level/kinds/GroupKind.h"
#include "content/level/kinds/ItemGiverKind.h"
#include "content/level/kinds/MoneyKeeperKind.h"
#include "content/level/kinds/NavMeshPointerKind.h"
#include "content/level/kinds/NeedZoneKind.h"
#include "content/level/kinds/PlayerSpawnKind.h"
#include "content/level/kinds/ReceptionKind.h"
#include "content/level/kinds/SceneryKind.h"
#include "content/level/kinds/SolidKind.h"
#include "content/level/kinds/SpawnerKinds.h"
#include "content/level/kinds/TrashBinKind.h"
#include "content/level/kinds/TutorialArrowKind.h"
#include "content/level/kinds/TutorialKind.h"
#include "content/level/kinds/UpgradeZoneKind.h"
#include "content/level/kinds/WallKind.h"
#include "content/level/kinds/ZoneCompanionKinds.h"

namespace content {

// One line per kind: a new kind is a file in kinds/ and a line here.
const prison::LevelKindTable& ShippedLevelKinds() {
    // A function-local static is initialised once, even if threads race for the first call, and
    // does not depend on the order in which other files' globals are set up. The strings are the
    // lookup keys: renaming one leaves a level file that still has the old name without a match.
    static const prison::LevelKindTable table{
        {"group", GroupKind()},
        {"floor", FloorKind()},
        {"wall", WallKind()},
        {"solid", SolidKind()},
        {"scenery", SceneryKind()},
        {"playerSpawn", PlayerSpawnKind()},
        {"exitPoint", ExitPointKind()},
        {"itemGiver", ItemGiverKind()},
        {"trashBin", TrashBinKind()},
        {"moneyKeeper", MoneyKeeperKind()},
        {"buyingZone", BuyingZoneKind()},
        {"upgradeZone", UpgradeZoneKind()},
        {"levelByUpgrades", LevelByUpgradesKind()},
        {"showByBuyingZone", ShowByBuyingZoneKind()},
        {"hideByBuyingZone", HideByBuyingZoneKind()},
        {"reception", ReceptionKind()},
        {"prisonerSpawner", PrisonerSpawnerKind()},
        {"sequritySpawner", SequritySpawnerKind()},
        {"cell", CellKind()},
        {"needZone", NeedZoneKind()},
        {"tutorialArrow", TutorialArrowKind()},
        {"navMeshPointer", NavMeshPointerKind()},
        {"tutorial", TutorialKind()},
        {"cameraRig", CameraRigKind()},
        {"cameraVolume", CameraVolumeKind()},
    };
    return table;
}

} // namespace content
