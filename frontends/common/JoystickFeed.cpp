#include "frontends/common/JoystickFeed.h"

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"

namespace frontend {

glm::vec2 KeyboardDirection(bool up, bool down, bool left, bool right) {
    const glm::vec2 d{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                      (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float length = glm::length(d);
    return length > 0 ? d / length : d;
}

void JoystickFeed::Push(glm::vec2 direction) {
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
