#pragma once

#include "engine/core/Random.h"

namespace Marlin {

// A (min, max) pair of a random range; both ends included.
struct MinMax {
    float min = 1.0f;
    float max = 1.0f;
};

// A factor that is either fixed or drawn uniformly from a range each time it is asked for.
struct FixedOrRandom {
    bool useRandom = false;
    float fixed = 1.0f;
    MinMax range;

    // The fixed factor, or one draw from `random` (and only then is `random` advanced).
    float Draw(engine::Random& random) const {
        return useRandom ? random.Range(range.min, range.max) : fixed;
    }
};

// The volume and pitch factors that a catalogue entry and each of its variants carry, with
// their chaining setters; Self is the class that holds them.
template <class Self> class FixedOrRandomVolumeAndPitch {
public:
    const FixedOrRandom& Volume() const { return _volume; }
    const FixedOrRandom& Pitch() const { return _pitch; }

    bool UseRandomVolume() const { return _volume.useRandom; }
    float FixedVolume() const { return _volume.fixed; }
    MinMax MinMaxVolume() const { return _volume.range; }
    bool UseRandomPitch() const { return _pitch.useRandom; }
    float FixedPitch() const { return _pitch.fixed; }
    MinMax MinMaxPitch() const { return _pitch.range; }

    Self& SetUseRandomVolume(bool useRandom) {
        _volume.useRandom = useRandom;
        return static_cast<Self&>(*this);
    }
    Self& SetVolume(float volume) {
        _volume.fixed = volume;
        return static_cast<Self&>(*this);
    }
    Self& SetMinMaxVolume(MinMax range) {
        _volume.range = range;
        return static_cast<Self&>(*this);
    }
    Self& SetUseRandomPitch(bool useRandom) {
        _pitch.useRandom = useRandom;
        return static_cast<Self&>(*this);
    }
    Self& SetPitch(float pitch) {
        _pitch.fixed = pitch;
        return static_cast<Self&>(*this);
    }
    Self& SetMinMaxPitch(MinMax range) {
        _pitch.range = range;
        return static_cast<Self&>(*this);
    }

protected:
    FixedOrRandom _volume;
    FixedOrRandom _pitch;
};

} // namespace Marlin
