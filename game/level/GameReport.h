#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneReport.h"

namespace prison {

// What the game scene adds to a run's report: the wallet and where the player stands, and the
// run's JSON summary. Offered in the scene's container while it lives.
class GameReport : public engine::Component, public engine::ISceneReport {
public:
    std::vector<engine::ReportLine> ReportLines() const override;
    // {"wallet", "piles" {name: money}, "zones" {"paid" [names], "remaining" {name: price}},
    //  "prisoners" {"released", "processed", "jailed", "served", "escapeAttempts",
    //  "releasedAtTermEnd"}, "frames", "seconds"} of the run so far.
    std::string SummaryJson() const override;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};

} // namespace prison
