#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace sandbox {

// Makes the ParticleSystem on its object emit `count` particles at once every `intervalSeconds`,
// the first after `firstDelaySeconds`: fireworks, a coin splash.
class BurstTimer : public engine::Component {
public:
    BurstTimer(int count, float intervalSeconds, float firstDelaySeconds = 0.5f)
        : _count(count), _interval(intervalSeconds), _firstDelay(firstDelaySeconds) {}

    int bursts() const { return _bursts; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Fire();

    int _count;
    float _interval;
    float _firstDelay;
    int _bursts = 0;
};

} // namespace sandbox
