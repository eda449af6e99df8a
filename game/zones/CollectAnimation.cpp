/*
 * Flies a banknote to the player as one tween sequence: a random delay, a rise to a ring point, a
 * pause and a shrinking descent. Play builds it, Finish returns the note to its parent, and
 * ResetAnimation or disabling cuts it short.
 */
#include "game/zones/CollectAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace prison {

// With r = 1, x = 0.6 gives y = 0.8; an offset of 0.05 scales that point to (0.63, 0.84).
glm::vec2 GetRandomCirclePos(engine::Random& random, float r, float width) {
    const float sx = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    const float sy = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    float x = random.Range(0.0f, r);
    const float offset = random.Range(-width / 2.0f, width / 2.0f);
    const float y = sy * std::sqrt(std::max(0.0f, r * r - x * x));
    x = sx * x;
    const glm::vec2 point(x, y);
    const float length = glm::length(point);
    // Avoids dividing by zero when the point lies at the origin, as with r = 0.
    if (length > 0.00001f) {
        return point + offset * point / length;
    }
    return point;
}

void CollectAnimation::OnCreate() {
    // Remembered now because the flight moves the note under the player.
    _parent = gameObject().parent();
}

void CollectAnimation::OnDisabled() {
    ResetAnimation();
}

void CollectAnimation::ResetAnimation() {
    if (IsPlaying()) {
        _animSequence.Kill(true);
    }
    gameObject().SetActive(false);
}

void CollectAnimation::Play(engine::Transform& playerTransform) {
    if (IsPlaying()) {
        // Completing the old flight runs Finish, so the new one starts from the note's own parent.
        _animSequence.Kill(true);
    }
    engine::Engine& world = engine();
    engine::Random& random = world.random();
    _animSequence = engine::tweens::NewSequence(world);
    transform().SetLocalScale(glm::vec3(1.0f));

    // Rise and descent take half each: at 1.5 s, a flight lasts 0.75 + 0.75 plus a delay of up to
    // 0.3 and a pause of 0.1 to 0.15.
    const float half = _animationDuration * 0.5f;
    const float pause = random.Range(_waitDurationMinMax.x, _waitDurationMinMax.y);
    const glm::vec2 ring = GetRandomCirclePos(random, _circleAboveRadius, _circleAboveRadius / 6.0f);
    const float extra = random.Range(_circleAboveYOffsetMinMax.x, _circleAboveYOffsetMinMax.y);
    const glm::vec3 spin = random.InsideUnitSphere() * 360.0f;

    engine::Transform* self = &transform();
    engine::Ref<engine::GameObject> player(&playerTransform.gameObject());
    _animSequence.AppendInterval(random.Range(0.0f, 0.3f));
    // From here on positions are local to the player, so the flight follows a player who keeps
    // walking.
    _animSequence.AppendCallback([self, player] {
        if (engine::GameObject* target = player.Get()) {
            self->SetParent(&target->transform(), true);
        }
    });
    _animSequence.Append(
        engine::tweens::MoveLocal(*self, glm::vec3(ring.x, extra + _circleAboveYOffset, ring.y), half)
            .SetEase(engine::Ease::InOutQuad));
    _animSequence.Join(engine::tweens::Rotate(*self, engine::EulerToQuat(spin), half)
                           .SetRelative()
                           .SetEase(engine::Ease::InOutQuad));
    _animSequence.AppendInterval(pause);
    _animSequence.Append(
        engine::tweens::MoveLocal(*self, glm::vec3(0.0f, _moneyCollectEndYOffset, 0.0f), half)
            .SetEase(engine::Ease::InOutQuad));
    _animSequence.Join(engine::tweens::Scale(*self, 0.3f, half).SetEase(engine::Ease::InOutQuad));
    // The callbacks hold raw pointers, so the sequence is tied to this component's lifetime.
    _animSequence.OnComplete([this] { Finish(); }).KillWith(engine::Ref<engine::Object>(this));
}

void CollectAnimation::Finish() {
    gameObject().SetActive(false);
    // A banknote going down with the player it flies to is not pulled back out of it.
    if (gameObject().isDestroyRequested()) {
        return;
    }
    if (engine::GameObject* parent = _parent.Get()) {
        transform().SetParent(&parent->transform(), true);
    }
    // Undoes the shrink to 0.3.
    transform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace prison
