/*
 * Forwards a click to the engine as a quit request.
 */
#include "ui/buttons/QuitButton.h"

#include "engine/core/Engine.h"

namespace Driftwood::UI::Buttons {

void QuitButton::OnClick() {
    engine().RequestQuit();
}

} // namespace Driftwood::UI::Buttons
