#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace engine {

struct JoystickDef {
    // Knob travel from the ring centre, in canvas units (reference pixels).
    float radius = 120.0f;
    // Deflections shorter than this fraction of the radius read as zero.
    float deadZone = 0.1f;
    // The ring appears where the press lands; otherwise it stays at the centre of the area.
    bool isFloating = true;
};

// The on-screen stick. Put it on an interface object whose rectangle is the touch area, with a
// raycast-target Image (it may be fully transparent) so presses land on it. A press in the area
// takes the stick (one pointer at a time; other pointers are ignored until it is released), the
// knob follows that pointer's drag and stays within the ring radius, release returns it to rest.
//
// Output in -1..1 within the unit circle. Keyboard or gamepad input pushed by the front end with
// SetExternalInput counts too: while the stick is held, the longer of the two vectors wins; when
// it is not held, the external input alone. The dead zone applies to the touch stick only (devices
// have their own). External input stays until the front end pushes another value.
//
// While it lives, the stick is bound in its scene's container (the latest one made wins), so the
// front end that pushes device input finds it there.
class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    Joystick() = default;
    explicit Joystick(JoystickDef def);

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    glm::vec2 Direction() const;
    // The touch stick alone, after the dead zone.
    glm::vec2 touchDirection() const;
    glm::vec2 externalInput() const { return _external; }
    // Longer vectors are shortened to length 1; non-numbers are refused.
    void SetExternalInput(glm::vec2 direction);

    bool isHeld() const { return _pointerId >= 0; }
    int heldPointerId() const { return _pointerId; }
    // For drawing, in screen pixels: the ring centre (the area's centre at rest) and the knob.
    glm::vec2 ringCenter() const;
    glm::vec2 knobPosition() const;
    // The ring radius in screen pixels (radius times the canvas scale).
    float radiusPixels() const;

    const JoystickDef& settings() const { return _def; }
    void SetRadius(float units);
    void SetDeadZone(float fraction);
    void SetFloating(bool floating) { _def.isFloating = floating; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void FollowPointer(glm::vec2 screenPixels);
    void Release();
    glm::vec2 RestCenter() const;

    JoystickDef _def;
    int _pointerId = -1;
    glm::vec2 _ringCenter{0};
    glm::vec2 _knobOffset{0}; // from the ring centre, in pixels
    glm::vec2 _external{0};
};

} // namespace engine
