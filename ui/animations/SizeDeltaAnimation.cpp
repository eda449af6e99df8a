/*
 * Makes one size delta tween for the element's rectangle and applies the record to it; with no
 * rectangle it warns and returns an empty reference.
 */
#include "ui/animations/SizeDeltaAnimation.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {

engine::TweenRef SizeDeltaAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("SizeDeltaAnimation", "RectTransform");
        return {};
    }
    return Extensions::Apply(engine::tweens::SizeDelta(*rect, _endSizeDelta, _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Driftwood::UI
