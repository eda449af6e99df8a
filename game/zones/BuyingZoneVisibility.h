#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/zones/TackingMoneyZone.h"

#include <vector>

namespace prison {

// True when every zone of the list is paid (or the list is empty).
bool AllPaid(const std::vector<engine::Ref<TackingMoneyZone>>& zones);

// Scenery shown until its zones are bought (a plot marker, the stair scaffold).
class ShowByBuyingZone : public engine::Component {
public:
    std::vector<engine::Ref<TackingMoneyZone>> _tackingMoneyZones;

protected:
    void OnCreate() override;

private:
    void ZonePaid();
};

// Scenery hidden until its zones are bought (an L2 tile, the upper floor).
class HideByBuyingZone : public engine::Component {
public:
    std::vector<engine::Ref<TackingMoneyZone>> _tackingMoneyZones;

protected:
    void OnCreate() override;

private:
    void ZonePaid();
};

} // namespace prison
