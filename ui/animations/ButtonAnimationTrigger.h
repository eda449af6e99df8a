#pragma once

#include "engine/core/Object.h"
#include "ui/animations/BaseAnimationTrigger.h"

namespace engine {
class Button;
}

namespace Driftwood::UI {

// Replays its group on every click of the button on its object, while enabled.
class ButtonAnimationTrigger : public BaseAnimationTrigger {
protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::Button> _button;
};

} // namespace Driftwood::UI
