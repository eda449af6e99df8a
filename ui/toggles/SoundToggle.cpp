/*
 * Hands the audio manager's default group to the base toggle, looked up on each call.
 */
#include "ui/toggles/SoundToggle.h"

#include "app/audio/AudioGroupManager.h"

namespace Driftwood::UI::Toggles {

Marlin::IAudioGroup* SoundToggle::Group() {
    return Marlin::AudioGroupManager::Instance().DefaultGroup();
}

} // namespace Driftwood::UI::Toggles
