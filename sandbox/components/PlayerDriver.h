#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"

#include <glm/glm.hpp>

namespace sandbox {

struct PlayerDriverDef {
    float speed = 4.5f;                  // metres per second at full deflection
    float turnDegreesPerSecond = 720.0f; // how fast the body turns to face its way
    float gravity = 20.0f;               // m/s^2 while airborne (with a character controller)
    // Without a character controller the player is moved directly and kept inside this area
    // (world x, z); with one, the colliders keep it in.
    glm::vec2 boundsMin{-10.0f};
    glm::vec2 boundsMax{10.0f};
};

// Walks the player's object by the on-screen joystick: the stick's x goes to world +X, its y to
// world +Z (away from a camera that looks along +Z). The joystick reads touch and mouse drags
// (through the UiInputSystem) and the keyboard or gamepad the front end pushes as its external
// input. It walks through the CharacterController on its object when there is one (sliding along
// walls, climbing ramps, held to the ground by gravity), else by moving the transform, clamped to
// the bounds. The body turns towards where it walks.
class PlayerDriver : public engine::Component {
public:
    PlayerDriver(engine::Joystick& stick, const PlayerDriverDef& def) : _stick(stick), _def(def) {}

    // The joystick direction used last frame.
    glm::vec2 lastInput() const { return _lastInput; }
    float distanceWalked() const { return _walked; }

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::Joystick> _stick;
    PlayerDriverDef _def;
    glm::vec2 _lastInput{0.0f};
    float _walked = 0;
    float _fallSpeed = 0;
};

} // namespace sandbox
