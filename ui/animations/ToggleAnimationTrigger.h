#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "ui/animations/BaseAnimationTrigger.h"

namespace engine {
class Toggle;
}

namespace Driftwood::UI {

// Replays its group when the toggle on its object is clicked, only while that toggle is enabled
// and interactable.
class ToggleAnimationTrigger : public BaseAnimationTrigger, public engine::PointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& event) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Toggle> _toggle;
};

} // namespace Driftwood::UI
