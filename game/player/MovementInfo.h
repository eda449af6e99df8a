#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace prison {

// What other systems read to know whether a character walks: the movement contract of the player.
class MovementInfo : public engine::Component {
public:
    // True while this frame's input vector is longer than 0.
    virtual bool IsMoving() const = 0;
    // This frame's raw input vector (horizontal, 0, vertical), not turned to the camera.
    virtual glm::vec3 MoveDirection() const = 0;
    virtual void DisableMovement() = 0;
    virtual void EnableMovement() = 0;
};

} // namespace prison
