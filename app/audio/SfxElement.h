#pragma once

#include <memory>

namespace engine {
class AudioClip;
class Random;
} // namespace engine

namespace Marlin {

// A (min, max) pair of a random range; both ends included.
struct MinMax {
    float min = 1.0f;
    float max = 1.0f;
};

// One clip variant of a catalogue entry, with its optional volume and pitch factors. Without
// advanced settings both factors are 1. Setters chain, for content code.
class SfxElement {
public:
    const std::shared_ptr<engine::AudioClip>& AudioClip() const { return _audioClip; }
    bool AdvancedSettings() const { return _advancedSettings; }
    bool UseRandomVolume() const { return _useRandomVolume; }
    float FixedVolume() const { return _volume; }
    MinMax MinMaxVolume() const { return _minMaxVolume; }
    bool UseRandomPitch() const { return _useRandomPitch; }
    float FixedPitch() const { return _pitch; }
    MinMax MinMaxPitch() const { return _minMaxPitch; }

    SfxElement& SetAudioClip(std::shared_ptr<engine::AudioClip> clip) {
        _audioClip = std::move(clip);
        return *this;
    }
    SfxElement& SetAdvancedSettings(bool advanced) {
        _advancedSettings = advanced;
        return *this;
    }
    SfxElement& SetUseRandomVolume(bool useRandom) {
        _useRandomVolume = useRandom;
        return *this;
    }
    SfxElement& SetVolume(float volume) {
        _volume = volume;
        return *this;
    }
    SfxElement& SetMinMaxVolume(MinMax range) {
        _minMaxVolume = range;
        return *this;
    }
    SfxElement& SetUseRandomPitch(bool useRandom) {
        _useRandomPitch = useRandom;
        return *this;
    }
    SfxElement& SetPitch(float pitch) {
        _pitch = pitch;
        return *this;
    }
    SfxElement& SetMinMaxPitch(MinMax range) {
        _minMaxPitch = range;
        return *this;
    }

    // 1 without advanced settings; else a uniform draw from the range (one draw from `random`)
    // when random, else the fixed factor.
    float GetVolume(engine::Random& random) const;
    float GetPitch(engine::Random& random) const;

private:
    std::shared_ptr<engine::AudioClip> _audioClip;
    bool _advancedSettings = false;
    bool _useRandomVolume = false;
    float _volume = 1.0f;
    MinMax _minMaxVolume;
    bool _useRandomPitch = false;
    float _pitch = 1.0f;
    MinMax _minMaxPitch;
};

} // namespace Marlin
