#pragma once

#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Engine;
class Joystick;
} // namespace engine

namespace frontend {

// The direction of the movement keys held: +y up, +x right, diagonals of length 1.
glm::vec2 KeyboardDirection(bool up, bool down, bool left, bool right);

// Hands a device direction (keys, a gamepad stick) to the active scene's on-screen Joystick as
// its external input, finding the joystick again when the scene changes.
class JoystickFeed {
public:
    explicit JoystickFeed(engine::Engine& engine) : _engine(engine) {}

    // Call once per frame, before Engine::Step.
    void Push(glm::vec2 direction);

private:
    engine::Engine& _engine;
    engine::Ref<engine::Joystick> _joystick;
    glm::vec2 _lastPushed{0};
};

} // namespace frontend
