/*
 * Passes the stored address to the engine on each click.
 */
#include "ui/buttons/OpenURLButton.h"

#include "engine/core/Engine.h"

namespace Driftwood::UI::Buttons {

void OpenURLButton::OnClick() {
    engine().OpenURL(_url);
}

} // namespace Driftwood::UI::Buttons
