/*
 * Swings the hand with an endless yoyo tween that starts on enabling and is killed on disabling.
 */
#include "game/presentation/JoystickHintView.h"

#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace prison {

void JoystickHintView::OnEnabled() {
    engine::RectTransform* hand = _hand.Get();
    if (hand == nullptr) {
        return;
    }
    // The tween runs from the current position, so starting at -reach makes the swing symmetric:
    // -110 to 110 and back in 1.4 seconds.
    hand->SetAnchoredPosition({-reach, 0.0f});
    _drag = engine::tweens::AnchorPos(*hand, {reach, 0.0f}, strokeSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void JoystickHintView::OnDisabled() {
    if (_drag.IsActive()) {
        _drag.Kill(false);
    }
}

} // namespace prison
