/*
 * Plays one-off effects when a zone is paid, by subscribing to its OnMoneyTaken event. The zone
 * must be assigned before OnCreate, the only place that subscribes.
 */
#include "game/zones/BuyingZonePurchaseEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/Feedback.h"

namespace prison {

void BuyingZoneParticle::OnCreate() {
    _particle = gameObject().GetComponent<engine::ParticleSystem>();
    // A zone already paid at creation is not subscribed to, so a purchase from an earlier session
    // brings no new effect.
    if (TackingMoneyZone* zone = _buyingZone.Get(); zone != nullptr && zone->CurrentCost() >= 1) {
        zone->OnMoneyTaken.Subscribe(*this, &BuyingZoneParticle::ZonePaid);
    }
}

void BuyingZoneParticle::ZonePaid() {
    if (engine::ParticleSystem* particle = _particle.Get()) {
        particle->Play();
    }
}

void BuyingZonePurchasedImpact::OnCreate() {
    if (TackingMoneyZone* zone = _buyingZone.Get(); zone != nullptr && zone->CurrentCost() > 0) {
        zone->OnMoneyTaken.Subscribe(*this, &BuyingZonePurchasedImpact::ZonePaid);
    }
}

void BuyingZonePurchasedImpact::ZonePaid() {
    PlaySound(_audioSourceName);
    Vibrate(_vibroType);
}

} // namespace prison
