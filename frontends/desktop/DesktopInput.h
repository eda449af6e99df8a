#pragma once

#include "frontends/common/JoystickFeed.h"

#include <SDL.h>
#include <glm/glm.hpp>
#include <map>
#include <utility>

namespace engine {
class Engine;
} // namespace engine

namespace frontend {

// Pointer ids handed to the interface: the mouse is 0, touches take the lowest free id from 1.
constexpr int kMousePointerId = 0;

struct DesktopInputDef {
    // Gamepad stick tilt (fraction of full) under which the stick reads as rest; the rest of the
    // travel is stretched back to 0..1.
    float gamepadDeadZone = 0.2f;
};

// A gamepad stick (SDL axis values, y pointing down) as a direction with +y up, after a radial
// dead zone; within the unit circle.
glm::vec2 StickDirection(Sint16 axisX, Sint16 axisY, float deadZone);

// Turns SDL input events into what the engine's interface and the on-screen joystick read: mouse
// and touch become UiInputSystem pointers (screen pixels, origin bottom-left), the movement keys
// (W A S D by their position on the keyboard, and the arrows) and a gamepad's left stick become
// the scene's Joystick external input. Needs no window: tests feed it synthesised events.
class DesktopInput {
public:
    explicit DesktopInput(engine::Engine& engine, DesktopInputDef def = {});
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window size in SDL's window units (mouse coordinates) and the drawable size in pixels;
    // they differ on high-DPI screens. Non-positive sizes are ignored.
    void SetWindowSize(glm::ivec2 windowUnits, glm::ivec2 drawablePixels);
    glm::ivec2 drawableSize() const { return _drawable; }

    // Handles mouse, touch, keyboard and game controller events; returns false for others.
    bool HandleEvent(const SDL_Event& event);
    // Lets go of every held key, stick, button and touch (the window lost focus: their release
    // would never arrive).
    void ReleaseAll();
    // Pushes the keyboard and gamepad direction to the active scene's joystick (found again when
    // the scene changes). Call once per frame, before Engine::Step.
    void UpdateJoystick();

    // Keyboard and gamepad together: the longer of the two.
    glm::vec2 deviceDirection() const;
    // A window pixel (SDL's coordinates, from the top-left) as an interface point.
    glm::vec2 WindowToScreen(float x, float y) const;

private:
    struct StickState {
        SDL_GameController* controller = nullptr; // opened by us, or null (events only)
        Sint16 x = 0;
        Sint16 y = 0;
    };
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

    void MouseButton(const SDL_MouseButtonEvent& e, bool down);
    void MouseMotion(const SDL_MouseMotionEvent& e);
    void Finger(const SDL_TouchFingerEvent& e);
    void Key(const SDL_KeyboardEvent& e, bool down);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID instance);
    glm::vec2 FingerToScreen(float x, float y) const;

    engine::Engine& _engine;
    DesktopInputDef _def;
    glm::ivec2 _window{540, 960};
    glm::ivec2 _drawable{540, 960};
    bool _mouseDown = false;
    std::map<FingerKey, int> _fingers;
    // Held movement keys by direction (up, down, left, right), the letter and the arrow apart, so
    // letting go of one while the other is held keeps the direction.
    bool _letterHeld[4] = {};
    bool _arrowHeld[4] = {};
    std::map<SDL_JoystickID, StickState> _sticks;
    JoystickFeed _feed;
};

} // namespace frontend
