#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Driftwood::UI::Buttons {

// Base of the button behaviours: finds the button on its own object at creation and, while
// enabled, runs OnClick() on every click of it.
class BaseButton : public engine::Component {
public:
    engine::Button* button() const { return _button.Get(); }

protected:
    virtual void OnClick() = 0;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Clicked() { OnClick(); }

    engine::Ref<engine::Button> _button;
};

} // namespace Driftwood::UI::Buttons
