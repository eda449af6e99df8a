/*
 * Adds a default price, a save tag and an optional price label to the paying zone, and overrides
 * its start, entry and completion steps.
 */
#pragma once
#include "engine/core/Object.h"
#include "game/zones/TackingMoneyProgressView.h"
#include "game/zones/TackingMoneyZone.h"

#include <string>

namespace prison {

// A paid zone that raises a level (its LevelByUpgrades counts it) and disappears once paid.
class UpgradeZone : public TackingMoneyZone {
public:
    // Counts only while no price is saved; a later change leaves a partly paid zone at its saved
    // remainder.
    int DefaultCost = 500;
    std::string PrefsBaseTagValue = "UpgradeZone_";

    std::string PrefsBaseTag() const override { return PrefsBaseTagValue; }
    int GetDefaultCost() const override { return DefaultCost; }

    TackingMoneyProgressView* ProgressView() const { return _tackingMoneyProgressView.Get(); }
    void SetProgressView(TackingMoneyProgressView* view) { _tackingMoneyProgressView = view; }

    void StartInteract(Player& player) override;

protected:
    void OnBeforeFirstFrame() override;
    void MoneyTaken() override;

private:
    void UpdateCostDisplay();

    // May be empty, so the zone tests it before each use.
    engine::Ref<TackingMoneyProgressView> _tackingMoneyProgressView;
};

} // namespace prison
