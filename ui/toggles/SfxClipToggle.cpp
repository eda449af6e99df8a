/*
 * Plays the configured clip through the shared effects manager on each click.
 */
#include "ui/toggles/SfxClipToggle.h"

#include "app/audio/SFXManager.h"

namespace Driftwood::UI::Toggles {

void SfxClipToggle::OnClick() {
    Marlin::SFXManager::Instance().Play(_sfxClip, true);
}

} // namespace Driftwood::UI::Toggles
