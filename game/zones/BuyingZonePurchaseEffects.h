#pragma once
#include "app/haptics/VibroType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/zones/TackingMoneyZone.h"

#include <string>

namespace prison {

// Plays the particle effect on its object (confetti) when its zone is paid.
class BuyingZoneParticle : public engine::Component {
public:
    engine::Ref<TackingMoneyZone> _buyingZone;

protected:
    void OnCreate() override;

private:
    void ZonePaid();

    engine::Ref<engine::ParticleSystem> _particle;
};

// Plays a sound and a haptic pulse when its zone is paid ("BuildComplete", "StaffHired").
class BuyingZonePurchasedImpact : public engine::Component {
public:
    engine::Ref<TackingMoneyZone> _buyingZone;
    std::string _audioSourceName;
    Marlin::VibroType _vibroType = Marlin::VibroType::ImpactMedium;

protected:
    void OnCreate() override;

private:
    void ZonePaid();
};

} // namespace prison
