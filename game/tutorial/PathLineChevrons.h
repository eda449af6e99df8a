#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class LineRenderer;
}

namespace prison {

// The look of the path line: chevrons that run along the line on the same object toward its
// last point, over a faint track. Shown only while that line is shown.
class PathLineChevrons : public engine::Component {
public:
    static constexpr float kLineWidth = 0.35f;
    // Metres between chevrons, and how fast they move toward the goal (m/s).
    float spacing = 1.1f;
    float speed = 1.6f;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::LineRenderer* Chevron(std::size_t index);

    engine::Ref<engine::LineRenderer> _line;
    std::vector<engine::Ref<engine::LineRenderer>> _chevrons;
    std::vector<glm::vec3> _points;
};

} // namespace prison
