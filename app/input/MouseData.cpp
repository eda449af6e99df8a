/*
 * Builds and advances the press record. Start times are fixed when a record is created, and each
 * step carries them into a new record. Position and durations are worked out at the call, so they
 * keep changing on a stored copy, and they are zero without a current engine.
 */
#include "app/input/MouseData.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiInputSystem.h"

namespace Marlin {
namespace {

const engine::Time* CurrentTime() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? &engine->time() : nullptr;
}

} // namespace

MouseData MouseData::GetDefaultFromUpdate() {
    const engine::Time* time = CurrentTime();
    return time != nullptr
               ? GetDefault(static_cast<float>(time->time), static_cast<float>(time->unscaledTime))
               : GetDefault(0, 0);
}

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled) {
    MouseData data;
    data._touchTimeScaled = touchTime;
    data._touchTimeUnscaled = touchTimeUnscaled;
    return data;
}

// Moving from (10, 10) to (13, 14) gives a frame delta of (3, 4) and adds 5 to the distance;
// moving back returns the summed delta to zero but brings the distance to 10.
MouseData::MouseData(const MouseData& mouseData, glm::vec2 mousePos) : MouseData(mouseData) {
    // With no previous position the first step counts as no movement, not as a jump from the
    // origin.
    const glm::vec2 frameMove =
        mouseData._previousFramePosition ? mousePos - *mouseData._previousFramePosition : glm::vec2(0);
    _isTouching = true;
    _frameDragDelta = frameMove;
    _summaryDragDelta = mouseData._summaryDragDelta + frameMove;
    _summaryDragDistance = mouseData._summaryDragDistance + glm::length(frameMove);
    _previousFramePosition = mousePos;
}

glm::vec2 MouseData::Position() const {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return glm::vec2(0);
    }
    return engine->System<engine::UiInputSystem>().primaryPointer().position;
}

float MouseData::TouchDurationScaled() const {
    const engine::Time* time = CurrentTime();
    return time != nullptr ? static_cast<float>(time->time) - _touchTimeScaled : 0.0f;
}

float MouseData::TouchDurationUnscaled() const {
    const engine::Time* time = CurrentTime();
    return time != nullptr ? static_cast<float>(time->unscaledTime) - _touchTimeUnscaled : 0.0f;
}

} // namespace Marlin
