/*
 * Runs an endless routine that waits, emits a burst and counts it.
 */
#include "sandbox/components/BurstTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace sandbox {

void BurstTimer::OnEnabled() {
    // Ends a routine left from an earlier enable, so two never emit side by side.
    StopAllRoutines();
    if (gameObject().GetComponent<engine::ParticleSystem>() == nullptr) {
        engine::Log::Warning("Burst timer on '" + gameObject().name() + "': no particle system");
        return;
    }
    StartRoutine(Fire());
}

engine::Routine BurstTimer::Fire() {
    co_await engine::WaitForSeconds{_firstDelay};
    for (;;) {
        // Looked up for each burst; without a particle system the round passes uncounted.
        if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
            particles->Emit(_count);
            ++_bursts;
        }
        co_await engine::WaitForSeconds{_interval};
    }
}

} // namespace sandbox
