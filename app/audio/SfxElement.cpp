/*
 * Yields one volume and one pitch factor per request for a clip variant; neutral and fixed factors
 * take no draw, leaving the random sequence untouched.
 */
#include "app/audio/SfxElement.h"

#include "engine/core/Random.h"

namespace Marlin {

float SfxElement::GetVolume(engine::Random& random) const {
    if (!_advancedSettings) {
        return 1.0f;
    }
    return _useRandomVolume ? random.Range(_minMaxVolume.min, _minMaxVolume.max) : _volume;
}

float SfxElement::GetPitch(engine::Random& random) const {
    if (!_advancedSettings) {
        return 1.0f;
    }
    return _useRandomPitch ? random.Range(_minMaxPitch.min, _minMaxPitch.max) : _pitch;
}

} // namespace Marlin
