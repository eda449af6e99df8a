#include "content/level/kinds/UpgradeZoneKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/zones/UpgradeZone.h"
#include "game/zones/ZoneVisuals.h"

namespace content {

// "upgradeZone": a paid zone that raises a level and disappears once paid (saveable,
// "UpgradeZone_"). The shared paid-zone fields; "label" names the level it buys ("LV 2").
prison::LevelKind UpgradeZoneKind() {
    return {.saveableTag = "UpgradeZone_",
            .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const PaidZoneFields fields = PaidZoneFields::Read(node);
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& zone = object.AddComponent<prison::UpgradeZone>();
                    zone.DefaultCost = fields.price;
                    zone.cashTemplate = fields.cashTemplate;
                    zone.SetTriggerZone(&AddZoneVolume(object, fields.size));
                    prison::BuildPaidZoneTile(zone, object, fields.size, true);
                    engine::Ref<prison::UpgradeZone> ref(&zone);
                    build.Defer([&build, ref, fields] {
                        if (prison::UpgradeZone* made = ref.Get()) {
                            made->SetProgressView(SpawnPriceLabel(build, *made, fields));
                        }
                    });
                };
            }};
}

} // namespace content
