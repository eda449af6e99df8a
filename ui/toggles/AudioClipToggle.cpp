/*
 * Plays the stored clip with its volume and pitch on click.
 */
#include "ui/toggles/AudioClipToggle.h"

#include "app/audio/AudioStream.h"

namespace Driftwood::UI::Toggles {

void AudioClipToggle::OnClick() {
    Marlin::AudioStream::Play(_audioClip, {.volume = _volume, .pitch = _pitch});
}

} // namespace Driftwood::UI::Toggles
