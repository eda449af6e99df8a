#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Driftwood::UI {

// Replays a group of animations: those on its own object and on the listed other objects.
class BaseAnimationTrigger : public engine::Component {
public:
    const std::vector<engine::Ref<engine::GameObject>>& OtherObjectsToTrigger() const {
        return _otherObjectsToTrigger;
    }
    void SetOtherObjectsToTrigger(std::vector<engine::Ref<engine::GameObject>> objects) {
        _otherObjectsToTrigger = std::move(objects);
    }

    // Stops, then plays, every UIAnimation of this object (in component order) and then of each
    // listed object in list order. Empty entries and this object itself are skipped with a warning.
    void OnTrigger();

private:
    std::vector<engine::Ref<engine::GameObject>> _otherObjectsToTrigger;
};

} // namespace Driftwood::UI
