#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Toggle;
}

namespace Driftwood::UI::Toggles {

// Base of the toggle behaviours: finds the toggle on its own object at creation. A pointer click
// on the object runs OnClick() only while that toggle component is enabled and interactable.
class BaseToggle : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Toggle* toggle() const { return _toggle.Get(); }

    void OnPointerClick(engine::PointerEventData& event) override;

protected:
    virtual void OnClick() {}

    void OnCreate() override;
    // The toggle, looked up again when it was added after this behaviour.
    engine::Toggle* FindToggle();

private:
    engine::Ref<engine::Toggle> _toggle;
};

} // namespace Driftwood::UI::Toggles
