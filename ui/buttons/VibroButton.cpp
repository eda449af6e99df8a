/*
 * Passes the stored haptic type to the shared vibration manager on click.
 */
#include "ui/buttons/VibroButton.h"

#include "app/haptics/VibroManager.h"

namespace Driftwood::UI::Buttons {

void VibroButton::OnClick() {
    Marlin::VibroManager::Instance().Call(_vibroType);
}

} // namespace Driftwood::UI::Buttons
