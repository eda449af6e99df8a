#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/zones/TackingMoneyZone.h"

namespace prison {

// The filling of a paid zone's floor tile: a plate that grows along its depth from the near
// edge as the zone's price is paid. A paid zone's tile sinks away (and is absent after a restart).
class PaidZoneFloorView : public engine::Component {
public:
    PaidZoneFloorView(TackingMoneyZone& zone, engine::GameObject& tile, engine::GameObject& fill,
                      float depthMetres)
        : _zone(&zone), _tile(&tile), _fill(&fill), _depth(depthMetres) {}

    // 0 nothing paid, 1 paid in full.
    float Progress() const;

protected:
    void OnCreate() override;

private:
    void Refresh();
    void Paid();

    engine::Ref<TackingMoneyZone> _zone;
    engine::Ref<engine::GameObject> _tile;
    engine::Ref<engine::GameObject> _fill;
    float _depth;
};

} // namespace prison
