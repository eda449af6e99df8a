#include "game/presentation/JoystickView.h"

#include "engine/ui/Canvas.h"

namespace prison {

void JoystickView::OnLateFrame() {
    engine::Joystick* stick = _stick.Get();
    engine::RectTransform* ring = _ring.Get();
    engine::RectTransform* knob = _knob.Get();
    if (stick == nullptr || ring == nullptr || knob == nullptr) {
        return;
    }
    const engine::Canvas* canvas = ring->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    ring->SetAnchoredPosition(stick->ringCenter() / scale);
    knob->SetAnchoredPosition(stick->knobPosition() / scale);
}

} // namespace prison
