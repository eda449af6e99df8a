/*
 * Passes the configured haptic type to the shared haptics manager on each click.
 */
#include "ui/toggles/VibroToggle.h"

#include "app/haptics/VibroManager.h"

namespace Driftwood::UI::Toggles {

void VibroToggle::OnClick() {
    Marlin::VibroManager::Instance().Call(_vibroType);
}

} // namespace Driftwood::UI::Toggles
