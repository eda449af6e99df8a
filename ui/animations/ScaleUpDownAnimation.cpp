/*
 * Chains two uniform scale tweens on one transform, each with its own settings.
 */
#include "ui/animations/ScaleUpDownAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Driftwood::UI {

engine::TweenRef ScaleUpDownAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("ScaleUpDownAnimation", "RectTransform");
        return {};
    }
    engine::Transform& transform = rect->transform();
    // With the default 0.1 this ends at 1.1.
    const engine::Tween up =
        engine::tweens::Scale(transform, 1.0f + _additionalSize, _scaleUpSettings.Duration());
    // Easing and loops go onto each half before it is appended; real time is set again on the
    // sequence as a whole.
    Extensions::Apply(up, _scaleUpSettings);
    const engine::Tween down = engine::tweens::Scale(transform, 1.0f, _scaleDownSettings.Duration());
    Extensions::Apply(down, _scaleDownSettings);
    return engine::tweens::NewSequence(engine()).Append(up).Append(down).SetRealTime(true);
}

} // namespace Driftwood::UI
