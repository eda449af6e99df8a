/*
 * Turns one pointer's press and drag into a direction vector and merges it with input pushed from
 * outside. A press stores the pointer id and the ring centre, drags update the knob offset in
 * screen pixels, and Release clears both id and offset. The direction is worked out from that
 * offset on each query, so changes to radius, dead zone or canvas scale apply at once.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {
// Keeps the direction and shortens only what is too long: (3, 4) with a limit of 1 becomes (0.6,
// 0.8).
glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}
} // namespace

Joystick::Joystick(JoystickDef def) : _def(def) {
    if (!std::isfinite(_def.radius) || _def.radius <= 0) {
        Log::Warning(LogTag::UI, "Joystick: radius must be positive; using 120");
        _def.radius = 120.0f;
    }
    if (!std::isfinite(_def.deadZone) || _def.deadZone < 0 || _def.deadZone >= 1) {
        Log::Warning(LogTag::UI, "Joystick: dead zone must be in 0..1; using 0.1");
        _def.deadZone = 0.1f;
    }
}

void Joystick::SetRadius(float units) {
    WARDEN_FAIL_IF(!std::isfinite(units) || units <= 0, Warning, UI,
                   "Joystick '" + gameObject().name() +
                       "': radius must be positive; kept the previous value");
    _def.radius = units;
}

void Joystick::SetDeadZone(float fraction) {
    WARDEN_FAIL_IF(!std::isfinite(fraction) || fraction < 0 || fraction >= 1, Warning, UI,
                   "Joystick '" + gameObject().name() +
                       "': dead zone must be in 0..1; kept the previous value");
    _def.deadZone = fraction;
}

void Joystick::SetExternalInput(glm::vec2 direction) {
    WARDEN_FAIL_IF(!std::isfinite(direction.x) || !std::isfinite(direction.y), Warning, UI,
                   "Joystick: external input is not a number; kept the previous value");
    _external = ClampLength(direction, 1.0f);
}

float Joystick::radiusPixels() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    return _def.radius * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
}

glm::vec2 Joystick::RestCenter() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect().center() : glm::vec2(0);
}

glm::vec2 Joystick::ringCenter() const {
    return isHeld() ? _ringCenter : RestCenter();
}

glm::vec2 Joystick::knobPosition() const {
    return isHeld() ? _ringCenter + _knobOffset : RestCenter();
}

glm::vec2 Joystick::touchDirection() const {
    if (!isHeld()) {
        return glm::vec2(0);
    }
    // Clamped again in case the canvas scale shrank while held.
    const glm::vec2 deflection = ClampLength(_knobOffset / radiusPixels(), 1.0f);
    // The dead zone cuts off without rescaling: at a radius of 120 pixels and a dead zone of 0.1,
    // an offset of 6 reads as zero and one of 60 as 0.5.
    return glm::length(deflection) < _def.deadZone ? glm::vec2(0) : deflection;
}

glm::vec2 Joystick::Direction() const {
    const glm::vec2 touch = touchDirection();
    return glm::length(touch) >= glm::length(_external) ? touch : _external;
}

void Joystick::OnPointerDown(PointerEventData& event) {
    // Held means an id of 0 or more, so pointer ids must not be negative.
    if (isHeld()) {
        return;
    }
    _pointerId = event.pointerId;
    event.useDragThreshold = false; // the knob follows from the first pixel
    // Must be set before FollowPointer, which measures from it. A floating ring starts with zero
    // deflection; a fixed one deflects at once towards an off-centre press.
    _ringCenter = _def.isFloating ? event.position : RestCenter();
    FollowPointer(event.position);
}

void Joystick::OnDrag(PointerEventData& event) {
    if (event.pointerId == _pointerId) {
        FollowPointer(event.position);
    }
}

void Joystick::OnPointerUp(PointerEventData& event) {
    if (event.pointerId == _pointerId) {
        Release();
    }
}

void Joystick::OnCreate() {
    gameObject().scene().container().BindInstance<Joystick>(*this);
}

void Joystick::OnDestroyed() {
    di::Container& container = gameObject().scene().container();
    // A stick created later may have taken over the binding, which must then survive this one's
    // end.
    if (container.Resolve<Joystick>() == this) {
        container.Unbind(typeid(Joystick));
    }
}

void Joystick::OnDisabled() {
    // Without this, a stick disabled during a press could stay held, and OnPointerDown would
    // ignore new presses. The external input is kept.
    Release();
}

void Joystick::FollowPointer(glm::vec2 screenPixels) {
    _knobOffset = ClampLength(screenPixels - _ringCenter, radiusPixels());
}

void Joystick::Release() {
    _pointerId = -1;
    _knobOffset = glm::vec2(0);
}

} // namespace engine
