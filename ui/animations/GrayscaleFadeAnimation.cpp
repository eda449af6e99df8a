/*
 * Tweens one float of a graphic's material after making sure that the graphic has its own copy.
 * The copy is remembered, so later plays reuse it for as long as the graphic still carries it.
 */
#include "ui/animations/GrayscaleFadeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiTweens.h"

namespace Driftwood::UI {

engine::TweenRef GrayscaleFadeAnimation::PlayTween() {
    engine::Graphic* graphic = FindTargetGraphic();
    if (graphic == nullptr) {
        WarnNoTarget("GrayscaleFadeAnimation", "Graphic");
        return {};
    }
    const std::shared_ptr<engine::UiMaterial>& current = graphic->sharedMaterial();
    // The null test is needed: an expired weak pointer locks to null, which would equal a missing
    // material and skip the copy.
    if (current == nullptr || current != _ownMaterial.lock()) {
        auto copy = current != nullptr ? std::make_shared<engine::UiMaterial>(*current)
                                       : std::make_shared<engine::UiMaterial>();
        if (!copy->HasFloat(GrayscaleAmountProperty)) {
            engine::Log::Warning("GrayscaleFadeAnimation on gameObject '" + gameObject().name() +
                                 "' -> material '" + copy->name() + "' has no " + GrayscaleAmountProperty +
                                 " property; it starts from 0");
        }
        graphic->SetSharedMaterial(copy);
        // Held weakly, so this animation does not keep a copy alive once its owners have dropped
        // it.
        _ownMaterial = copy;
    }
    return Extensions::Apply(
        engine::tweens::MaterialFloat(*graphic, GrayscaleAmountProperty, _endAlpha, _moveSettings.Duration()),
        _moveSettings);
}

} // namespace Driftwood::UI
