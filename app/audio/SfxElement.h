#pragma once

#include "app/audio/FixedOrRandom.h"

#include <memory>

namespace engine {
class AudioClip;
} // namespace engine

namespace Marlin {

// One clip variant of a catalogue entry, with its optional volume and pitch factors. Without
// advanced settings both factors are 1. Setters chain, for content code.
class SfxElement : public FixedOrRandomVolumeAndPitch<SfxElement> {
public:
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return _audioClip; }
    bool AdvancedSettings() const { return _advancedSettings; }

    SfxElement& SetAudioClip(std::shared_ptr<engine::AudioClip> clip) {
        _audioClip = std::move(clip);
        return *this;
    }
    SfxElement& SetAdvancedSettings(bool advanced) {
        _advancedSettings = advanced;
        return *this;
    }

    // 1 without advanced settings; else a uniform draw from the range (one draw from `random`)
    // when random, else the fixed factor.
    float GetVolume(engine::Random& random) const;
    float GetPitch(engine::Random& random) const;

private:
    std::shared_ptr<engine::AudioClip> _audioClip;
    bool _advancedSettings = false;
};

} // namespace Marlin
