/*
 * Gathers the game's template builders into one list of name and builder pairs, which is used
 * twice: to report the names and to hand the builders to the engine. Both uses go through
 * Builders, so a template added there is registered and also known to the level file's checks.
 * Nothing is built here; the builders are only stored and passed on.
 */
#include "content/templates/GameTemplates.h"

#include "content/templates/EscortTemplates.h"
#include "content/templates/ItemTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/PrisonerTemplates.h"
#include "content/templates/SceneryTemplates.h"
#include "content/templates/StaffTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/level/MoneyManager.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/zones/ZoneVisuals.h"

namespace content {

namespace {
std::vector<std::pair<std::string, engine::TemplateBuilder>> Builders(int startMoney) {
    std::vector<std::pair<std::string, engine::TemplateBuilder>> builders{
        {templates::kPlayer, BuildPlayer},
        {templates::kMoneyManager,
         [startMoney](engine::GameObject& root) {
             // startMoney is captured by value because this builder outlives the Builders call
             // that received it.
             root.AddComponent<prison::MoneyManager>(startMoney);
         }},
        {templates::kFood, BuildFoodTray},
        {templates::kFirstAidKit, BuildFirstAidKit},
        {templates::kCube, BuildCube},
    };
    // The braced list compiles only while these functions share one exact signature, return type
    // included.
    for (auto* list : {SceneryTemplates, prison::ZoneTemplateBuilders, prison::WidgetTemplateBuilders}) {
        for (auto& [name, builder] : list()) {
            builders.emplace_back(name, builder);
        }
    }
    for (auto& [name, builder] : PrisonerTemplateBuilders()) {
        builders.emplace_back(name, builder);
    }
    for (auto& [name, builder] : EscortAndWorkerTemplates()) {
        builders.emplace_back(name, builder);
    }
    for (auto& [name, builder] : StaffTemplateBuilders()) {
        builders.emplace_back(name, builder);
    }
    return builders;
}
} // namespace

prison::EItemType ItemTypeOfTemplate(const std::string& name) {
    if (name == templates::kFood) {
        return prison::EItemType::Food;
    }
    if (name == templates::kFirstAidKit) {
        return prison::EItemType::FirstAidKit;
    }
    if (name == templates::kCube) {
        return prison::EItemType::Cube;
    }
    return prison::EItemType::None;
}

std::set<std::string> GameTemplateNames() {
    std::set<std::string> names;
    // The amount 0 has no effect, since only the names are read and no builder runs.
    for (const auto& entry : Builders(0)) {
        names.insert(entry.first);
    }
    return names;
}

void RegisterGameTemplates(engine::Engine& engine, int startMoney) {
    for (auto& [name, builder] : Builders(startMoney)) {
        // The list is a temporary of this call, so its builders can be moved out.
        engine.RegisterTemplate(name, std::move(builder));
    }
}

} // namespace content
