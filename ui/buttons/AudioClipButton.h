#pragma once

#include "ui/buttons/BaseButton.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Driftwood::UI::Buttons {

// Plays a clip once on click, as a new pooled audio stream with this volume and pitch and
// nothing else set (the stream lands in the "Default" group).
class AudioClipButton : public BaseButton {
public:
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return _audioClip; }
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

} // namespace Driftwood::UI::Buttons
