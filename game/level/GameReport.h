#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneReport.h"

namespace prison {

// What the game scene adds to a run's report: the wallet and where the player stands. Offered in
// the scene's container while it lives.
class GameReport : public engine::Component, public engine::ISceneReport {
public:
    std::vector<engine::ReportLine> ReportLines() const override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};

} // namespace prison
