/*
 * Turns each click forwarded by BaseButton into a new stream request.
 */
#include "ui/buttons/AudioClipButton.h"

#include "app/audio/AudioStream.h"

namespace Driftwood::UI::Buttons {

void AudioClipButton::OnClick() {
    Marlin::AudioStream::Play(_audioClip, {.volume = _volume, .pitch = _pitch});
}

} // namespace Driftwood::UI::Buttons
