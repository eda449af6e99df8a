#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace prison {

// Draws the on-screen joystick: while held, the ring image on the stick's ring centre and the knob
// on its knob (both anchored at the canvas's bottom-left corner), after the stick read its input;
// at rest, both at the bottom centre of the screen, the knob showing the keyboard's or pad's push.
class JoystickView : public engine::Component {
public:
    JoystickView(engine::Joystick& stick, engine::RectTransform& ring, engine::RectTransform& knob)
        : _stick(stick), _ring(ring), _knob(knob) {}

protected:
    void OnLateFrame() override;

private:
    engine::Ref<engine::Joystick> _stick;
    engine::Ref<engine::RectTransform> _ring;
    engine::Ref<engine::RectTransform> _knob;
};

} // namespace prison
