/*
 * Starts position, rotation and scale tweens and keeps the latest handle of each kind, so that the
 * next call can kill it first. World and local variants share a handle: a local hop also cancels a
 * world move. The returned handle lets the caller add a completion callback, as TrashBin does.
 */
#include "game/player/TweenMovable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace prison {

namespace {
// Peak height of a hop; LocalJumpTo reaches it halfway through.
constexpr float kJumpPower = 2.0f;
} // namespace

engine::Tween TweenMovable::MoveTo(const glm::vec3& pos) {
    // Two live moves would both write the position and fight over it.
    if (_moveTween.IsActive()) {
        _moveTween.Kill();
    }
    _moveTween = engine::tweens::Move(transform(), pos, _defaultAnimDuration);
    return _moveTween;
}

engine::Tween TweenMovable::LocalMoveTo(const glm::vec3& pos) {
    if (_moveTween.IsActive()) {
        _moveTween.Kill();
    }
    _moveTween = engine::tweens::MoveLocal(transform(), pos, _defaultAnimDuration);
    return _moveTween;
}

engine::Tween TweenMovable::JumpTo(const glm::vec3& pos) {
    if (_moveTween.IsActive()) {
        _moveTween.Kill();
    }
    _moveTween = engine::tweens::Jump(transform(), pos, kJumpPower, 1, _defaultAnimDuration);
    return _moveTween;
}

engine::Tween TweenMovable::LocalJumpTo(const glm::vec3& pos) {
    if (_moveTween.IsActive()) {
        _moveTween.Kill();
    }
    // The ground track eases like every tween; the hop follows the even clock.
    engine::Transform* t = &transform();
    // Read once at the call, after the old move is killed, so a hop that interrupts another starts
    // from wherever the object is now.
    const glm::vec3 start = t->localPosition();
    // Tweens a plain clock from 0 to 1. The setter holds a raw transform pointer, so the tween
    // must not run on after the object is destroyed.
    _moveTween = engine::tweens::To<float>(
                     engine::Ref<engine::Object>(&gameObject()), [] { return 0.0f; },
                     [t, start, pos](float clock) {
                         // At clock 0.5 the track is 0.75 and the hop 4 x 2 x 0.5 x 0.5 = 2, so a
                         // jump from x 0 to x 4 is at x 3, two units up. At clock 1 the hop is 0
                         // and the object lands exactly on the target.
                         const float track = engine::EaseValue(engine::Ease::OutQuad, clock);
                         const float hop = 4.0f * kJumpPower * clock * (1.0f - clock);
                         t->SetLocalPosition(glm::mix(start, pos, track) + glm::vec3(0.0f, hop, 0.0f));
                     },
                     1.0f, _defaultAnimDuration)
                     .SetEase(engine::Ease::Linear);
    return _moveTween;
}

engine::Tween TweenMovable::ScaleTo(const glm::vec3& scale) {
    if (_scaleTween.IsActive()) {
        _scaleTween.Kill();
    }
    _scaleTween = engine::tweens::Scale(transform(), scale, _defaultAnimDuration);
    return _scaleTween;
}

engine::Tween TweenMovable::RotateTo(const glm::vec3& angles) {
    if (_rotateTween.IsActive()) {
        _rotateTween.Kill();
    }
    // The target is an orientation, not a number of turns: 360 degrees about an axis equals 0 and
    // gives no spin.
    _rotateTween = engine::tweens::Rotate(transform(), engine::EulerToQuat(angles), _defaultAnimDuration);
    return _rotateTween;
}

engine::Tween TweenMovable::LocaleRotateTo(const glm::vec3& angles) {
    if (_rotateTween.IsActive()) {
        _rotateTween.Kill();
    }
    _rotateTween =
        engine::tweens::RotateLocal(transform(), engine::EulerToQuat(angles), _defaultAnimDuration);
    return _rotateTween;
}

void TweenMovable::OnDestroyed() {
    for (engine::Tween* channel : {&_moveTween, &_rotateTween, &_scaleTween}) {
        if (channel->IsActive() && channel->IsPlaying()) {
            channel->Kill();
        }
    }
}

} // namespace prison
