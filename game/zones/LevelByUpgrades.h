#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/zones/UpgradeZone.h"

#include <vector>

namespace prison {

// Turns a row of upgrade zones into a level: the number of them that are paid.
class LevelByUpgrades : public engine::Component {
public:
    // Raised each time one of the zones is paid in full.
    engine::Event<> OnLevelUp;
    std::vector<engine::Ref<UpgradeZone>> _upgradesZones;

    // Paid zones among _upgradesZones; 0 without any.
    int Level() const;

protected:
    void OnCreate() override;

private:
    void ZonePaid();
};

} // namespace prison
