#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

// The chain between a prisoner's wrists, drawn as a line with a small arc, redrawn after all
// movement of every frame.
class Handcuffs : public engine::Component {
public:
    // Set on the template: the two wrists.
    engine::Ref<engine::GameObject> _startPoint;
    engine::Ref<engine::GameObject> _endPoint;
    int _arcPointsCount = 2;
    float _arcHeight = 0.1f;

    // Deactivates both wrists' points and the chain.
    void Hide();
    // The chain's points for the wrists' current places.
    std::vector<glm::vec3> ChainPoints() const;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Draw();

    engine::Ref<engine::LineRenderer> _lineRenderer;
};

} // namespace prison
