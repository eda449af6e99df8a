#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace sandbox {

// Keeps the interface element on its object (a RectTransform anchored at the canvas's bottom-left
// corner) over a point of the world: `target`'s position plus `worldOffset`, as the main camera
// sees it. Hidden (scale 0) while the point is behind the camera. Runs in the late frame tick:
// build the camera rig first so the camera is placed before it.
class ScreenAnchor : public engine::Component {
public:
    ScreenAnchor(engine::GameObject& target, glm::vec3 worldOffset) : _target(target), _offset(worldOffset) {}

protected:
    void OnLateFrame() override;

private:
    engine::Ref<engine::GameObject> _target;
    glm::vec3 _offset;
};

} // namespace sandbox
