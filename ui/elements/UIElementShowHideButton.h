#pragma once

#include "engine/core/Object.h"
#include "ui/buttons/BaseButton.h"
#include "ui/elements/BaseUIElement.h"

namespace Driftwood::UI {

// A button that shows, hides or flips an element. On a click: SetShowState(show, `immediate`)
// with show = not (`toggle` ? the element's IsShown : `hide`).
class UIElementShowHideButton : public Buttons::BaseButton {
public:
    BaseUIElement* Element() const { return _baseUIElement.Get(); }
    void SetElement(BaseUIElement* element) { _baseUIElement = element; }
    void SetMode(bool toggle, bool hide, bool immediate) {
        _toggle = toggle;
        _hide = hide;
        _immediate = immediate;
    }

protected:
    void OnClick() override;

private:
    engine::Ref<BaseUIElement> _baseUIElement;
    bool _toggle = false;
    bool _hide = false;
    bool _immediate = false;
};

} // namespace Driftwood::UI
