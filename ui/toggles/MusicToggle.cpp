/*
 * Hands the audio manager's music group to the base toggle, looked up on each call.
 */
#include "ui/toggles/MusicToggle.h"

#include "app/audio/AudioGroupManager.h"

namespace Driftwood::UI::Toggles {

Marlin::IAudioGroup* MusicToggle::Group() {
    return Marlin::AudioGroupManager::Instance().MusicGroup();
}

} // namespace Driftwood::UI::Toggles
