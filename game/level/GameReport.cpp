/*
 * Reports the state of a run as short text lines and as a JSON summary. The object offers itself
 * in the scene's container as engine::ISceneReport on creation and withdraws on destruction. Both
 * report methods read the container and the scene afresh and keep nothing, so each call shows the
 * values of that moment.
 */
#include "game/level/GameReport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/level/MoneyManager.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/TackingMoneyZone.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace prison {

void GameReport::OnCreate() {
    gameObject().scene().container().BindInstance<engine::ISceneReport>(*this);
}

void GameReport::OnDestroyed() {
    engine::di::Container& container = gameObject().scene().container();
    // Unbinds only its own entry; if another report has been bound since, that one stays.
    if (container.Resolve<engine::ISceneReport>() == this) {
        container.Unbind(typeid(engine::ISceneReport));
    }
}

std::vector<engine::ReportLine> GameReport::ReportLines() const {
    std::vector<engine::ReportLine> lines;
    engine::di::Container& container = gameObject().scene().container();
    // A line is added only for what the container can supply, so the list may be empty.
    if (const auto* wallet = container.Resolve<MoneyManager>()) {
        lines.push_back({"wallet", std::to_string(wallet->Money())});
    }
    if (const auto* player = container.Resolve<Player>()) {
        const glm::vec3 at = player->transform().position();
        char position[64];
        std::snprintf(position, sizeof position, "%.2f %.2f %.2f", at.x, at.y, at.z);
        lines.push_back({"player position", position});
    }
    return lines;
}

std::string GameReport::SummaryJson() const {
    engine::di::Container& container = gameObject().scene().container();
    nlohmann::ordered_json summary;
    const auto* wallet = container.Resolve<MoneyManager>();
    // Unlike ReportLines, the summary keeps its shape: a missing wallet is written as 0.
    summary["wallet"] = wallet != nullptr ? wallet->Money() : 0;

    // By identity key, so a run's summary reads the same whatever the scene's order.
    auto byName = [](auto& list) {
        // The JSON type keeps insertion order, so this sort decides the order in the output.
        std::sort(list.begin(), list.end(),
                  [](const auto* a, const auto* b) { return a->GetSaveKey() < b->GetSaveKey(); });
    };
    std::vector<MoneyKeeper*> piles = gameObject().scene().FindObjectsOfType<MoneyKeeper>(true);
    byName(piles);
    // Made an object explicitly, so a scene without piles gives {} and not null.
    nlohmann::ordered_json pileMoney = nlohmann::ordered_json::object();
    for (const MoneyKeeper* pile : piles) {
        pileMoney[pile->GetSaveKey()] = pile->Money();
    }
    summary["piles"] = pileMoney;

    std::vector<TackingMoneyZone*> zones = gameObject().scene().FindObjectsOfType<TackingMoneyZone>(true);
    byName(zones);
    nlohmann::ordered_json paid = nlohmann::ordered_json::array();
    nlohmann::ordered_json remaining = nlohmann::ordered_json::object();
    for (const TackingMoneyZone* zone : zones) {
        // Each zone lands in exactly one list: a paid one by name, an unpaid one with the price
        // still open.
        if (zone->AllMoneyTaken()) {
            paid.push_back(zone->GetSaveKey());
        } else {
            remaining[zone->GetSaveKey()] = zone->CurrentCost();
        }
    }
    summary["zones"] = {{"paid", paid}, {"remaining", remaining}};

    // Without a PrisonInfo the default counts are written, so the "prisoners" keys are present
    // either way.
    RunCounts counts;
    if (const auto* info = container.Resolve<PrisonInfo>()) {
        counts = info->runCounts;
    }
    summary["prisoners"] = {{"released", counts.released},
                            {"processed", counts.processed},
                            {"jailed", counts.jailed},
                            {"served", counts.served},
                            {"escapeAttempts", counts.escapeAttempts},
                            {"releasedAtTermEnd", counts.releasedAtTermEnd}};
    summary["frames"] = time().frameCount;
    summary["seconds"] = time().time;
    return summary.dump(2) + "\n";
}

} // namespace prison
