#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>

namespace sandbox {

// Plays the AudioSource on its object every `intervalSeconds` (the first after
// `firstDelaySeconds`) and gives the object a visual beat: it swells by `swell` on each play
// and settles back to its rest scale.
class SoundPulse : public engine::Component {
public:
    SoundPulse(float intervalSeconds, float firstDelaySeconds, float swell = 0.35f)
        : _interval(intervalSeconds), _firstDelay(firstDelaySeconds), _swell(swell) {}

    int plays() const { return _plays; }
    // 0 at rest, 1 right after a play.
    float pulse() const { return _pulse; }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    engine::Routine Beat();

    float _interval;
    float _firstDelay;
    float _swell;
    glm::vec3 _restScale{1.0f};
    float _pulse = 0;
    int _plays = 0;
};

} // namespace sandbox
