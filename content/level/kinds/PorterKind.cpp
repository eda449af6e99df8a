/*
 * Turns a porter node into a placed character with its stats, level source, prison info and item
 * source filled in. The read step parses the fields into plain values and the returned builder
 * copies them, so building no longer touches the reader. The item source is found by name in a
 * deferred step, because its node may be built after this one.
 */
#include "content/level/kinds/PorterKind.h"

#include "content/level/kinds/StaffParts.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"
#include "game/player/ItemGiver.h"
#include "game/staff/PorterAI.h"
#include "game/zones/LevelByUpgrades.h"

namespace content {

// "porter": a hired carrier (saveable: no). Fields: "template", "floor" (StaffFields); "itemGiver"
// (the item source node it serves); "stats": one row per level, {"moveSpeed" m/s,
// "inventoryCapacity" items}. Its level is its staff group's.
prison::LevelKind PorterKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const StaffFields staff = StaffFields::Read(node);
                const std::string giver = node.Reference("itemGiver");
                const auto stats =
                    ReadStatsRows<prison::PorterAI::StatsByLevel>(node, [](const prison::LevelJson& row) {
                        return prison::PorterAI::StatsByLevel{
                            .MoveSpeed = row.Float("moveSpeed", std::nullopt, prison::kPositive),
                            .InventoryCapacity =
                                row.Int("inventoryCapacity", std::nullopt, prison::NumberRange{1.0, 100.0})};
                    });
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    engine::GameObject* character = PlaceStaff(object, staff);
                    auto* porter =
                        character != nullptr ? character->GetComponent<prison::PorterAI>() : nullptr;
                    // Covers both a template that gave no object and a character without a
                    // PorterAI: nothing is wired or deferred for either.
                    if (porter == nullptr) {
                        return;
                    }
                    porter->_stats = stats;
                    porter->_levelByUpgrades = StaffLevel(object);
                    porter->_prisonInfo = build.prisonInfo;
                    engine::Ref<prison::PorterAI> ref(porter);
                    const std::string referrer = object.name();
                    // Holds a Ref, not the raw pointer, so a porter destroyed before this runs
                    // reads as null. `build` is captured by reference and has to outlive the
                    // deferred call.
                    build.Defer([&build, ref, giver, referrer] {
                        prison::PorterAI* made = ref.Get();
                        engine::GameObject* source = build.Find(giver);
                        if (made != nullptr && source != nullptr) {
                            made->_itemGiver = source->GetComponent<prison::ItemGiver>();
                        }
                    });
                };
            }};
}

} // namespace content
