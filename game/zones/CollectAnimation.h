#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {
class Random;
class Transform;
} // namespace engine

namespace prison {

// A banknote's flight to the player: it rises to a ring over the player's head, hovers a moment
// and shrinks into the player, then goes back under its own parent, inactive.
class CollectAnimation : public engine::Component {
public:
    float _animationDuration = 1.5f;
    glm::vec2 _waitDurationMinMax{0.1f, 0.15f};
    float _circleAboveYOffset = 2.0f;
    glm::vec2 _circleAboveYOffsetMinMax{-0.1f, 0.1f};
    float _circleAboveRadius = 1.0f;
    float _moneyCollectEndYOffset = 2.0f;

    void Play(engine::Transform& playerTransform);
    // Finishes a running flight at once (its end step runs), then deactivates the banknote.
    void ResetAnimation();
    bool IsPlaying() const { return _animSequence.IsActive() && _animSequence.IsPlaying(); }

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    void Finish();

    engine::Sequence _animSequence;
    engine::Ref<engine::GameObject> _parent;
};

// A point on a ring of radius `r` around the origin, widened by +-width/2: x drawn along the
// radius with a random sign, y the matching height of the circle, then pushed out or in.
glm::vec2 GetRandomCirclePos(engine::Random& random, float r, float width);

} // namespace prison
