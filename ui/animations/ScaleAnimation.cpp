/*
 * Builds one scale tween on the element's transform, with the duration passed at creation and the
 * rest applied from the record; without a rectangle it warns and returns an empty reference.
 */
#include "ui/animations/ScaleAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Driftwood::UI {

engine::TweenRef ScaleAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("ScaleAnimation", "RectTransform");
        return {};
    }
    return Extensions::Apply(engine::tweens::Scale(rect->transform(), glm::vec3(_endScale.x, _endScale.y, 0),
                                                   _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Driftwood::UI
