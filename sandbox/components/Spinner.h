#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sandbox {

// Turns its object about a local axis at a steady rate, with scaled time.
class Spinner : public engine::Component {
public:
    explicit Spinner(glm::vec3 localAxis = {0, 1, 0}, float degreesPerSecond = 90.0f);

    // Degrees turned since creation.
    float turnedDegrees() const { return _turned; }

protected:
    void OnFrame() override;

private:
    glm::vec3 _axis;
    float _degreesPerSecond;
    float _turned = 0;
};

} // namespace sandbox
