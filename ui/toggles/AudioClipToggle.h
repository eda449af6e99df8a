/*
 * Stores the clip and playback settings that a click reads, so setter changes apply from the next
 * click.
 */
#pragma once

#include "ui/toggles/BaseToggle.h"

#include <memory>

namespace engine {
// A forward declaration is enough, because shared_ptr can hold an incomplete type.
class AudioClip;
}

namespace Driftwood::UI::Toggles {

// Plays a clip once when the toggle is clicked, like AudioClipButton.
class AudioClipToggle : public BaseToggle {
public:
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return _audioClip; }
    // Shares ownership, so the clip lives at least as long as it is set here.
    void SetAudioClip(std::shared_ptr<engine::AudioClip> clip) { _audioClip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

protected:
    void OnClick() override;

private:
    std::shared_ptr<engine::AudioClip> _audioClip;
    float _volume = 1;
    float _pitch = 1;
};

} // namespace Driftwood::UI::Toggles
