#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace prison {

// The small animation base of items and banknotes: one tween per channel (move, rotate, scale);
// starting a move kills the running move first, and so on. Every tween lasts the default
// duration with the library's default easing. Destroying the object kills its tweens.
class TweenMovable : public engine::Component {
public:
    float defaultAnimDuration() const { return _defaultAnimDuration; }
    void SetDefaultAnimDuration(float seconds) { _defaultAnimDuration = seconds; }

    engine::Tween MoveTo(const glm::vec3& pos);
    engine::Tween LocalMoveTo(const glm::vec3& pos);
    // One hop of height 2 (world up) landing on `pos`.
    engine::Tween JumpTo(const glm::vec3& pos);
    // One hop of height 2 in the parent's space landing on the local `pos`.
    engine::Tween LocalJumpTo(const glm::vec3& pos);
    engine::Tween ScaleTo(const glm::vec3& scale);
    // World / local rotation to Euler `angles` (degrees), the shortest way.
    engine::Tween RotateTo(const glm::vec3& angles);
    engine::Tween LocaleRotateTo(const glm::vec3& angles);

    const engine::Tween& moveTween() const { return _moveTween; }

protected:
    void OnDestroyed() override;

    float _defaultAnimDuration = 0.4f;

private:
    engine::Tween _moveTween;
    engine::Tween _rotateTween;
    engine::Tween _scaleTween;
};

} // namespace prison
