/*
 * Builds the tween that turns an element about the z axis, either straight to the target rotation
 * or by counting through the angle. Both ways end with x and y at zero.
 */
#include "ui/animations/RotateAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Driftwood::UI {

engine::TweenRef RotateAnimation::PlayTween() {
    engine::RectTransform* rect = TargetRectTransform();
    if (rect == nullptr) {
        WarnNoTarget("RotateAnimation", "RectTransform");
        return {};
    }
    engine::Transform& transform = rect->transform();
    const float seconds = _tweenSettigns.Duration();
    // As a rotation, 720 degrees equals 0, so this way an element at 0 would not visibly turn; the
    // angle tween below spins it twice.
    if (_rotateMode == Driftwood::UI::RotateMode::Fast) {
        return Extensions::Apply(
            engine::tweens::Rotate(transform, engine::EulerToQuat({0, 0, _endRotation}), seconds),
            _tweenSettigns);
    }
    // The angle itself is tweened, so turns of more than half a circle keep their direction.
    engine::Transform* t = &transform;
    // The start angle is read from the rotation, which does not remember full turns: after a spin
    // to 720 it is not read back as 720, so the next play spins again.
    return Extensions::Apply(engine::tweens::To<float>(
                                 engine::Ref<engine::Object>(&rect->gameObject()),
                                 [t] { return engine::QuatToEuler(t->rotation()).z; },
                                 [t](float z) {
                                     t->SetRotation(engine::EulerToQuat({0, 0, z}));
                                 },
                                 _endRotation, seconds),
                             _tweenSettigns);
}

} // namespace Driftwood::UI
