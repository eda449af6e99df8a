/*
 * Passes the stored id to the shared effects manager on click.
 */
#include "ui/buttons/SfxClipButton.h"

#include "app/audio/SFXManager.h"

namespace Driftwood::UI::Buttons {

void SfxClipButton::OnClick() {
    Marlin::SFXManager::Instance().Play(_sfxClip, true);
}

} // namespace Driftwood::UI::Buttons
