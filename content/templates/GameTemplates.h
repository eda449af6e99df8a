#pragma once

#include "game/player/EItemType.h"

#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace content {

// Names of the game's templates (engine template builders the level file refers to).
namespace templates {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMoneyManager = "MoneyManager";
inline constexpr const char* kFood = "Food";
inline constexpr const char* kFirstAidKit = "FirstAidKit";
inline constexpr const char* kCube = "Cube";
} // namespace templates

// The item type of an item template, None for any other name.
prison::EItemType ItemTypeOfTemplate(const std::string& name);

// Every template name RegisterGameTemplates registers, for the level file's checks.
std::set<std::string> GameTemplateNames();
// Registers the player, the wallet (with `startMoney` for a fresh installation), the items and
// the scenery pieces.
void RegisterGameTemplates(engine::Engine& engine, int startMoney);

} // namespace content
