#include "content/level/kinds/HelperKind.h"

#include "content/level/kinds/StaffParts.h"
#include "engine/core/GameObject.h"
#include "game/cells/Cell.h"
#include "game/level/LevelBuild.h"
#include "game/staff/HelperAI.h"
#include "game/zones/LevelByUpgrades.h"

namespace content {

// "helper": a hired repairer (saveable: no). Fields: "template", "floor" (StaffFields); "cells" (the
// cell nodes it serves, in the order it serves them when several are dirty); "stats": one row per
// level, {"moveSpeed" m/s, "interactDuration" (the repair factor)}. Its level is its staff group's.
prison::LevelKind HelperKind() {
    return {
        .saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
            const StaffFields staff = StaffFields::Read(node);
            const std::vector<std::string> cells = node.References("cells");
            const auto stats =
                ReadStatsRows<prison::HelperAI::StatsByLevel>(node, [](const prison::LevelJson& row) {
                    return prison::HelperAI::StatsByLevel{
                        .MoveSpeed = row.Float("moveSpeed", std::nullopt, prison::kPositive),
                        .InteractDuration = row.Float("interactDuration", std::nullopt, prison::kPositive)};
                });
            return [=](prison::LevelBuild& build, engine::GameObject& object) {
                engine::GameObject* character = PlaceStaff(object, staff);
                auto* helper = character != nullptr ? character->GetComponent<prison::HelperAI>() : nullptr;
                if (helper == nullptr) {
                    return;
                }
                helper->_stats = stats;
                helper->_levelByUpgrades = StaffLevel(object);
                engine::Ref<prison::HelperAI> ref(helper);
                build.Defer([&build, ref, cells] {
                    prison::HelperAI* made = ref.Get();
                    if (made == nullptr) {
                        return;
                    }
                    for (const std::string& name : cells) {
                        engine::GameObject* cell = build.Find(name);
                        if (auto* c = cell != nullptr ? cell->GetComponent<prison::Cell>() : nullptr) {
                            made->_cells.emplace_back(c);
                        }
                    }
                });
            };
        }};
}

} // namespace content
