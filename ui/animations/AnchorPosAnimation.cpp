#include "ui/animations/AnchorPosAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {
namespace {

// One axis (0 = x, 1 = y) of the anchored position, the other axis untouched on every step.
engine::Tween AnchorPosAxis(engine::RectTransform& rect, int axis, float end, float seconds) {
    engine::RectTransform* r = &rect;
    return engine::tweens::To<float>(
        engine::Ref<engine::Object>(&rect), [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            glm::vec2 position = r->anchoredPosition();
            position[axis] = v;
            r->SetAnchoredPosition(position);
        },
        end, seconds);
}

} // namespace

engine::TweenRef AnchorPosAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("AnchorPosAnimation", "RectTransform");
        return {};
    }
    return Extensions::Apply(engine::tweens::AnchorPos(*rect, _endPos, _moveSettings.Duration()),
                             _moveSettings);
}

engine::TweenRef AnchorPosXAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("AnchorPosXAnimation", "RectTransform");
        return {};
    }
    return Extensions::Apply(AnchorPosAxis(*rect, 0, _endPos, _moveSettings.Duration()), _moveSettings);
}

engine::TweenRef AnchorPosYAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("AnchorPosYAnimation", "RectTransform");
        return {};
    }
    return Extensions::Apply(AnchorPosAxis(*rect, 1, _endPos, _moveSettings.Duration()), _moveSettings);
}

} // namespace Driftwood::UI
