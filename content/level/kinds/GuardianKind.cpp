#include "content/level/kinds/GuardianKind.h"

#include "content/level/kinds/StaffParts.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"
#include "game/staff/GuardianAI.h"
#include "game/zones/LevelByUpgrades.h"

namespace content {

// "guardian": a hired guard at its post (saveable: no), watching the cells of the post's floor.
// Fields: "template", "floor" (StaffFields); "stats": one row per level, {"moveSpeed" m/s}. Its
// level is its staff group's.
prison::LevelKind GuardianKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const StaffFields staff = StaffFields::Read(node);
                const auto stats =
                    ReadStatsRows<prison::GuardianAI::StatsByLevel>(node, [](const prison::LevelJson& row) {
                        return prison::GuardianAI::StatsByLevel{
                            .MoveSpeed = row.Float("moveSpeed", std::nullopt, prison::kPositive)};
                    });
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    engine::GameObject* character = PlaceStaff(object, staff);
                    auto* guardian =
                        character != nullptr ? character->GetComponent<prison::GuardianAI>() : nullptr;
                    if (guardian == nullptr) {
                        return;
                    }
                    guardian->_stats = stats;
                    guardian->_levelByUpgrades = StaffLevel(object);
                    guardian->_prisonInfo = build.prisonInfo;
                };
            }};
}

} // namespace content
