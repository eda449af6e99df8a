#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sandbox {

// Tells the Animator on its object how fast the object walks: each late frame (after the player,
// the agents and the tweens moved it) the horizontal speed over the frame, divided by
// `fullWalkSpeed`, becomes the "MoveState" parameter (0 idle .. 1 full walk), lightly smoothed.
class LocomotionAnimator : public engine::Component {
public:
    explicit LocomotionAnimator(float fullWalkSpeed = 3.0f) : _fullSpeed(fullWalkSpeed) {}

    float moveState() const { return _moveState; }

protected:
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    float _fullSpeed;
    glm::vec3 _last{0.0f};
    float _moveState = 0;
};

} // namespace sandbox
