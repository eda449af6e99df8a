#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>

namespace sandbox {

// Switches its renderer's own material between two colours every `intervalSeconds`, with a
// routine that waits scaled seconds between switches.
class ColourBlinker : public engine::Component {
public:
    ColourBlinker(glm::vec4 first, glm::vec4 second, float intervalSeconds)
        : _first(first), _second(second), _interval(intervalSeconds) {}

    int blinks() const { return _blinks; }

protected:
    void OnEnabled() override;

private:
    engine::Routine Blink();

    glm::vec4 _first;
    glm::vec4 _second;
    float _interval;
    int _blinks = 0;
};

} // namespace sandbox
