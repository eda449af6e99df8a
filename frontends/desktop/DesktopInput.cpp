#include "frontends/desktop/DesktopInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace frontend {
namespace {

enum Direction { kUp, kDown, kLeft, kRight };

// Which movement key a scancode is, and whether it is a letter (false: an arrow); -1 for others.
int MovementKey(SDL_Scancode code, bool& isLetter) {
    isLetter = true;
    switch (code) {
    case SDL_SCANCODE_W:
        return kUp;
    case SDL_SCANCODE_S:
        return kDown;
    case SDL_SCANCODE_A:
        return kLeft;
    case SDL_SCANCODE_D:
        return kRight;
    default:
        break;
    }
    isLetter = false;
    switch (code) {
    case SDL_SCANCODE_UP:
        return kUp;
    case SDL_SCANCODE_DOWN:
        return kDown;
    case SDL_SCANCODE_LEFT:
        return kLeft;
    case SDL_SCANCODE_RIGHT:
        return kRight;
    default:
        return -1;
    }
}

float AxisUnit(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

glm::vec2 KeyboardDirection(bool up, bool down, bool left, bool right) {
    const glm::vec2 d{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                      (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float length = glm::length(d);
    return length > 0 ? d / length : d;
}

glm::vec2 StickDirection(Sint16 axisX, Sint16 axisY, float deadZone) {
    const glm::vec2 raw{AxisUnit(axisX), -AxisUnit(axisY)};
    const float length = glm::length(raw);
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= zone) {
        return glm::vec2(0);
    }
    // Stretch what is past the dead zone to 0..1 so the stick still reaches full speed, and a
    // diagonal at the corner of the square range stays within the unit circle.
    const float strength = std::min(1.0f, (length - zone) / (1.0f - zone));
    return raw / length * strength;
}

DesktopInput::DesktopInput(engine::Engine& engine, DesktopInputDef def) : _engine(engine), _def(def) {
}

DesktopInput::~DesktopInput() {
    for (auto& [id, stick] : _sticks) {
        if (stick.controller != nullptr) {
            SDL_GameControllerClose(stick.controller);
        }
    }
}

void DesktopInput::SetWindowSize(glm::ivec2 windowUnits, glm::ivec2 drawablePixels) {
    if (windowUnits.x <= 0 || windowUnits.y <= 0 || drawablePixels.x <= 0 || drawablePixels.y <= 0) {
        return;
    }
    _window = windowUnits;
    _drawable = drawablePixels;
}

glm::vec2 DesktopInput::WindowToScreen(float x, float y) const {
    // The centre of the window pixel, scaled to drawable pixels, with y flipped to count from the
    // bottom as the interface does.
    const glm::vec2 scale = glm::vec2(_drawable) / glm::vec2(_window);
    return {(x + 0.5f) * scale.x, static_cast<float>(_drawable.y) - (y + 0.5f) * scale.y};
}

glm::vec2 DesktopInput::FingerToScreen(float x, float y) const {
    // Touch positions are fractions of the window, top-left origin.
    return {x * static_cast<float>(_drawable.x), (1.0f - y) * static_cast<float>(_drawable.y)};
}

bool DesktopInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    case SDL_MOUSEMOTION:
        MouseMotion(event.motion);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        Finger(event.tfinger);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event.key, event.type == SDL_KEYDOWN);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        ControllerAdded(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerRemoved(event.cdevice.which);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        StickState& stick = _sticks[event.caxis.which];
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            stick.x = event.caxis.value;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            stick.y = event.caxis.value;
        }
        return true;
    }
    default:
        return false;
    }
}

void DesktopInput::MouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // Touches arrive on their own; SDL's mouse copies of them would press a second pointer.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) {
        return;
    }
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    const glm::vec2 at = WindowToScreen(static_cast<float>(e.x), static_cast<float>(e.y));
    if (down && !_mouseDown) {
        ui.PushPointerDown(kMousePointerId, at);
        _mouseDown = true;
    } else if (!down && _mouseDown) {
        ui.PushPointerUp(kMousePointerId, at);
        _mouseDown = false;
    }
}

void DesktopInput::MouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || !_mouseDown) {
        return;
    }
    _engine.System<engine::UiInputSystem>().PushPointerMove(
        kMousePointerId, WindowToScreen(static_cast<float>(e.x), static_cast<float>(e.y)));
}

void DesktopInput::Finger(const SDL_TouchFingerEvent& e) {
    // The mouse's own copies as touches (when that hint is on) would double the mouse pointer.
    if (e.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    const FingerKey key{e.touchId, e.fingerId};
    const glm::vec2 at = FingerToScreen(e.x, e.y);
    auto found = _fingers.find(key);
    if (e.type == SDL_FINGERDOWN) {
        if (found != _fingers.end()) {
            return; // already down: a repeated press changes nothing
        }
        int id = 1;
        auto taken = [this](int candidate) {
            for (const auto& [k, used] : _fingers) {
                if (used == candidate) {
                    return true;
                }
            }
            return false;
        };
        while (taken(id)) {
            ++id;
        }
        _fingers.emplace(key, id);
        ui.PushPointerDown(id, at);
    } else if (found == _fingers.end()) {
        return; // a finger pressed before the window saw it, or already released
    } else if (e.type == SDL_FINGERMOTION) {
        ui.PushPointerMove(found->second, at);
    } else {
        ui.PushPointerUp(found->second, at);
        _fingers.erase(found);
    }
}

void DesktopInput::Key(const SDL_KeyboardEvent& e, bool down) {
    bool isLetter = true;
    const int direction = MovementKey(e.keysym.scancode, isLetter);
    if (direction < 0) {
        return;
    }
    (isLetter ? _letterHeld : _arrowHeld)[direction] = down;
}

void DesktopInput::ControllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        engine::Log::Warning(std::string("Desktop: cannot open game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    StickState& stick = _sticks[instance];
    if (stick.controller != nullptr) {
        SDL_GameControllerClose(controller); // the same device announced twice
        return;
    }
    stick.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    engine::Log::Info(std::string("Desktop: game controller '") + (name != nullptr ? name : "unnamed") +
                      "' connected");
}

void DesktopInput::ControllerRemoved(SDL_JoystickID instance) {
    auto found = _sticks.find(instance);
    if (found == _sticks.end()) {
        return;
    }
    if (found->second.controller != nullptr) {
        SDL_GameControllerClose(found->second.controller);
    }
    _sticks.erase(found);
}

void DesktopInput::ReleaseAll() {
    engine::UiInputSystem& ui = _engine.System<engine::UiInputSystem>();
    // Released off the screen: nothing is under it there, so a button held when the focus went
    // does not click.
    const glm::vec2 offScreen{-1.0f, -1.0f};
    if (_mouseDown) {
        ui.PushPointerUp(kMousePointerId, offScreen);
        _mouseDown = false;
    }
    for (const auto& [key, id] : _fingers) {
        ui.PushPointerUp(id, offScreen);
    }
    _fingers.clear();
    std::fill(std::begin(_letterHeld), std::end(_letterHeld), false);
    std::fill(std::begin(_arrowHeld), std::end(_arrowHeld), false);
    for (auto& [id, stick] : _sticks) {
        stick.x = 0;
        stick.y = 0;
    }
}

glm::vec2 DesktopInput::deviceDirection() const {
    auto held = [this](int d) {
        return _letterHeld[d] || _arrowHeld[d];
    };
    glm::vec2 best = KeyboardDirection(held(kUp), held(kDown), held(kLeft), held(kRight));
    for (const auto& [id, stick] : _sticks) {
        const glm::vec2 d = StickDirection(stick.x, stick.y, _def.gamepadDeadZone);
        if (glm::length(d) > glm::length(best)) {
            best = d;
        }
    }
    return best;
}

void DesktopInput::UpdateJoystick() {
    const glm::vec2 direction = deviceDirection();
    if (!_joystick) {
        // A joystick made later starts at rest, so there is nothing to tell it while at rest.
        if (direction == glm::vec2(0) && _lastPushed == glm::vec2(0)) {
            return;
        }
        _joystick = _engine.activeScene().container().Resolve<engine::Joystick>();
        if (!_joystick) {
            _lastPushed = direction;
            return;
        }
    }
    _joystick->SetExternalInput(direction);
    _lastPushed = direction;
}

} // namespace frontend
