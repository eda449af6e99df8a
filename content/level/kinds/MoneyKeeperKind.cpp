#include "content/level/kinds/MoneyKeeperKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "engine/core/GameObject.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/ZoneVisuals.h"

namespace content {

// "moneyKeeper": a cash pile (saveable, "MoneyKeeper_"). Fields: "size" [x, z] of its mat and
// volume, "models" (how many banknotes the heap shows at most), optional "cashTemplate".
prison::LevelKind MoneyKeeperKind() {
    return {.saveableTag = "MoneyKeeper_",
            .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec2 size = node.json.Vec2("size", glm::vec2(1.6f));
                if (size.x <= 0.0f || size.y <= 0.0f) {
                    node.json.Fault("size", "a cash pile needs a positive size");
                }
                const int models = node.json.Int("models", std::nullopt, prison::NumberRange{0.0, 200.0});
                const std::string cash = node.json.Has("cashTemplate")
                                             ? node.Template("cashTemplate")
                                             : std::string(prison::zone_templates::kBanknote);
                return [=](prison::LevelBuild&, engine::GameObject& object) {
                    auto& pile = object.AddComponent<prison::MoneyKeeper>();
                    pile.cashTemplate = cash;
                    pile.SetTriggerZone(&AddZoneVolume(object, size));
                    prison::BuildCashHeap(pile, models, size);
                };
            }};
}

} // namespace content
