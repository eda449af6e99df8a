/*
 * Builds the same kind of alpha tween for an image in particular; an object without one gets a
 * warning and an empty reference.
 */
#include "ui/animations/FadeImageAnimation.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {

engine::TweenRef FadeImageAnimation::PlayTween() {
    engine::Image* image = FindTargetImage();
    if (image == nullptr) {
        WarnNoTarget("FadeImageAnimation", "Image");
        return {};
    }
    return Extensions::Apply(engine::tweens::Fade(*image, _endAlpha, _moveSettings.Duration()),
                             _moveSettings);
}

} // namespace Driftwood::UI
