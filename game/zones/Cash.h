#pragma once
#include "engine/core/Object.h"
#include "game/player/TweenMovable.h"
#include "game/zones/CollectAnimation.h"

#include <glm/glm.hpp>

namespace prison {

// A banknote model: a heap place to come back to and the flight to the player.
class Cash : public TweenMovable {
public:
    CollectAnimation* CollectAnim() const { return _collectAnim.Get(); }
    // Back to the banknote's place in the heap (local position and rotation when created).
    void SetStartTransform();
    const glm::vec3& StandardPos() const { return _standardPos; }

protected:
    void OnCreate() override;

private:
    engine::Ref<CollectAnimation> _collectAnim;
    glm::vec3 _standardPos{0.0f};
    glm::vec3 _standardEulerAngles{0.0f};
};

} // namespace prison
