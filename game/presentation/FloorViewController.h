#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace prison {

class RendererView;
class SeparateTrigger;

// A floor boundary: whoever leaves its volume at or above the volume's own height is on floor 1,
// whoever leaves it below is on floor 0. The player's crossing changes the player's floor (and
// with it every floor-bound view) and shows or hides the upper floor; a character's crossing
// moves only that character's view to its new floor.
class FloorViewController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<SeparateTrigger> _separateTrigger;
    engine::Ref<RendererView> _secondFloorRendererView;

    // The floor of a point for a boundary whose volume sits at height `boundaryHeight`.
    static int FloorOf(float height, float boundaryHeight) { return height >= boundaryHeight ? 1 : 0; }

protected:
    // Listens to the volume and hides the upper floor: every run starts on the ground floor.
    void OnCreate() override;

private:
    void TriggerExit(engine::Collider& other);
};

} // namespace prison
