/*
 * Builds the tween that takes a graphic's alpha from its current value to the end value, or warns
 * and returns an empty reference without a graphic.
 */
#include "ui/animations/FadeGraphicAnimation.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {

engine::TweenRef FadeGraphicAnimation::PlayTween() {
    engine::Graphic* graphic = FindTargetGraphic();
    if (graphic == nullptr) {
        WarnNoTarget("FadeGraphicAnimation", "Graphic");
        return {};
    }
    return Extensions::Apply(engine::tweens::Fade(*graphic, _endAlpha, _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Driftwood::UI
