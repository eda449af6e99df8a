#pragma once

#include "ui/buttons/BaseButton.h"

namespace Driftwood::UI::Buttons {

// Asks the engine to quit on click; the front end ends the run after the frame.
class QuitButton : public BaseButton {
protected:
    void OnClick() override;
};

} // namespace Driftwood::UI::Buttons
