#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace sandbox {

// Draws a joystick: keeps a ring image on the stick's ring centre and a knob image on its knob,
// both children of the canvas anchored at its bottom-left corner. Runs in the late frame tick,
// after the stick read its input.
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

} // namespace sandbox
