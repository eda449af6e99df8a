/*
 * Animates the arrow on two levels: the child's local position and yaw carry the endless bob and
 * spin, while this object's own scale carries the pop-in and the shrink. Show and Hide both stop
 * the running tweens before starting new ones, so they can be called in any order, even in the
 * middle of an animation.
 */
#include "game/tutorial/TutorialArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <memory>

namespace prison {

namespace {
constexpr float kBobHeight = 0.5f;
constexpr float kBobSeconds = 0.5f;
constexpr float kTurnSeconds = 2.0f;
constexpr float kPopSeconds = 0.5f;

// False stops the tween where it is without running its completion step. Completing Hide's shrink
// here would deactivate the arrow that Show has just activated.
void KillIfPlaying(const engine::Tween& tween) {
    if (tween.IsActive() && tween.IsPlaying()) {
        tween.Kill(false);
    }
}
} // namespace

void TutorialArrow::KillTweens() {
    KillIfPlaying(_arrowMoveAnim);
    KillIfPlaying(_arrowRotateAnim);
    KillIfPlaying(_scaleTweener);
}

void TutorialArrow::Show(const glm::vec3& position) {
    _shownPosition = position;
    _shown = true;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    KillTweens();

    if (engine::GameObject* arrow = _arrow.Get()) {
        // Both tweens start from their own start values, so a second Show never stacks a bob
        // on top of the first one's.
        engine::Transform& child = arrow->transform();
        child.SetLocalPosition(glm::vec3(0.0f));
        // Rises from 0 to 0.5 in half a second and returns in the next, so a full bob takes one
        // second; -1 repeats it endlessly.
        _arrowMoveAnim = engine::tweens::MoveLocal(child, glm::vec3(0.0f, kBobHeight, 0.0f), kBobSeconds)
                             .SetLoops(-1, engine::LoopType::Yoyo);

        // A full turn cannot be a rotation tween (360 degrees is where it starts), so the yaw
        // angle itself is tweened.
        child.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        engine::Ref<engine::GameObject> spun(arrow);
        // The getter and setter outlive this call, so the angle they share lives on the heap.
        auto yaw = std::make_shared<float>(0.0f);
        // Linear easing keeps the speed even, 90 degrees after 0.5 s, and 360 looks the same as 0,
        // so the restart shows no jump.
        _arrowRotateAnim = engine::tweens::To<float>(
                               engine::Ref<engine::Object>(arrow), [yaw] { return *yaw; },
                               [yaw, spun](float degrees) {
                                   *yaw = degrees;
                                   if (engine::GameObject* object = spun.Get()) {
                                       object->transform().SetLocalEulerAngles({0.0f, degrees, 0.0f});
                                   }
                               },
                               360.0f, kTurnSeconds)
                               .SetEase(engine::Ease::Linear)
                               .SetLoops(-1, engine::LoopType::Restart);
    }

    transform().SetLocalScale(glm::vec3(0.0f));
    _scaleTweener = engine::tweens::Scale(transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void TutorialArrow::Hide() {
    _shown = false;
    KillTweens();
    // A Ref, because the arrow may be destroyed before the shrink completes.
    engine::Ref<engine::GameObject> self(&gameObject());
    _scaleTweener = engine::tweens::Scale(transform(), 0.0f, kPopSeconds)
                        .SetEase(engine::Ease::InBack)
                        .OnComplete([self] {
                            if (engine::GameObject* object = self.Get()) {
                                object->SetActive(false);
                            }
                        });
}

} // namespace prison
