#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// A drop shadow under the graphic on the same object: the graphic drawn again, offset by
// `distance` (canvas units, +y up) in `color`, beneath it. Switched with SetEnabled.
class Shadow : public Component {
public:
    glm::vec2 distance() const { return _distance; }
    void SetDistance(glm::vec2 units) { _distance = units; }
    glm::vec4 color() const { return _color; }
    void SetColor(glm::vec4 rgba) { _color = rgba; }

private:
    glm::vec2 _distance{1, -1};
    glm::vec4 _color{0, 0, 0, 0.5f};
};

} // namespace engine
