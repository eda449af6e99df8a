#include "game/level/GameReport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"

#include <cstdio>

namespace prison {

void GameReport::OnCreate() {
    gameObject().scene().container().BindInstance<engine::ISceneReport>(*this);
}

void GameReport::OnDestroyed() {
    engine::di::Container& container = gameObject().scene().container();
    if (container.Resolve<engine::ISceneReport>() == this) {
        container.Unbind(typeid(engine::ISceneReport));
    }
}

std::vector<engine::ReportLine> GameReport::ReportLines() const {
    std::vector<engine::ReportLine> lines;
    engine::di::Container& container = gameObject().scene().container();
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

} // namespace prison
