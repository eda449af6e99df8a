/*
 * Builds the tween that moves an element's anchored position, with one template for both axes or a
 * single one. Both axes use the engine's vector tween, while a single axis gets a tween made here
 * that leaves the other coordinate alone. The move settings give the duration first and are then
 * applied to the finished tween.
 */
#include "ui/animations/AnchorPosAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {
namespace {

// One axis (0 = x, 1 = y) of the anchored position, the other axis untouched on every step.
engine::Tween AnchorPosAxis(engine::RectTransform& rect, int axis, float end, float seconds) {
    // The callbacks capture this plain pointer, so they may run only while the element lives.
    engine::RectTransform* r = &rect;
    return engine::tweens::To<float>(
        engine::Ref<engine::Object>(&rect), [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            // Read again on each step: if another tween has moved y from 3 to 4 meanwhile, writing
            // x keeps the 4.
            glm::vec2 position = r->anchoredPosition();
            position[axis] = v;
            r->SetAnchoredPosition(position);
        },
        end, seconds);
}

// The name in warnings: the one the toolkit's users write.
constexpr const char* TypeName(AnchorPosAxes axes) {
    switch (axes) {
    case AnchorPosAxes::X:
        return "AnchorPosXAnimation";
    case AnchorPosAxes::Y:
        return "AnchorPosYAnimation";
    case AnchorPosAxes::XY:
        break;
    }
    return "AnchorPosAnimation";
}

} // namespace

template <AnchorPosAxes Axes> engine::TweenRef AnchorPosAnimationOf<Axes>::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget(TypeName(Axes), "RectTransform");
        return {};
    }
    const float seconds = _moveSettings.Duration();
    // The end position is a vector for both axes and a float for one, so the branch that does not
    // fit must be discarded at compile time.
    if constexpr (Axes == AnchorPosAxes::XY) {
        return Extensions::Apply(engine::tweens::AnchorPos(*rect, _endPos, seconds), _moveSettings);
    } else {
        const int axis = Axes == AnchorPosAxes::X ? 0 : 1;
        return Extensions::Apply(AnchorPosAxis(*rect, axis, _endPos, seconds), _moveSettings);
    }
}

// The template's body is visible only here and the header declares these instances extern, so
// another axes value needs a line in both places.
template class AnchorPosAnimationOf<AnchorPosAxes::XY>;
template class AnchorPosAnimationOf<AnchorPosAxes::X>;
template class AnchorPosAnimationOf<AnchorPosAxes::Y>;

} // namespace Driftwood::UI
