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
    if (stick->isHeld()) {
        ring->SetAnchoredPosition(stick->ringCenter() / scale);
        knob->SetAnchoredPosition(stick->knobPosition() / scale);
        return;
    }
    // At rest the stick waits at the bottom centre, clear of the guard in every orientation; the
    // floating stick appears wherever the next press lands.
    const glm::vec2 screen = canvas != nullptr ? canvas->screenSize() : glm::vec2(0.0f);
    const glm::vec2 rest(screen.x * 0.5f / scale, stick->settings().radius * 1.25f);
    ring->SetAnchoredPosition(rest);
    knob->SetAnchoredPosition(rest + stick->externalInput() * stick->settings().radius);
}

} // namespace prison
