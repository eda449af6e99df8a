#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace prison {

// The arrow that floats over the tutorial's current goal, bobbing and spinning. It has no frame
// work of its own: three tweens do the moving. Inactive until the first Show.
class TutorialArrow : public engine::Component {
public:
    // The child that bobs and spins (the model sits under it). Set by the level.
    engine::Ref<engine::GameObject> _arrow;

    // Activates the arrow at the world `position` and restarts its tweens from their start
    // values: a 0.5 m bob every 0.5 s (yoyo), a full turn every 2 s, and a 0.5 s pop-in.
    void Show(const glm::vec3& position);
    // Stops bobbing and spinning, shrinks to 0 over 0.5 s and deactivates at the end.
    void Hide();

    // For readers such as the autopilot: true from Show until the next Hide.
    bool IsShown() const { return _shown; }
    // The world point given to the last Show (where the goal is), whether shown or not.
    const glm::vec3& ShownPosition() const { return _shownPosition; }

private:
    void KillTweens();

    engine::Tween _arrowMoveAnim;
    engine::Tween _arrowRotateAnim;
    engine::Tween _scaleTweener;
    glm::vec3 _shownPosition{0.0f};
    bool _shown = false;
};

} // namespace prison
