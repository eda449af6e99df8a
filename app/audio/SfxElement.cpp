/*
 * Supplies a variant's volume and pitch factors, leaving the generator untouched when advanced
 * settings are off, whatever the stored factors say.
 */
#include "app/audio/SfxElement.h"

#include "engine/core/Random.h"

namespace Marlin {

float SfxElement::GetVolume(engine::Random& random) const {
    if (!_advancedSettings) {
        return 1.0f;
    }
    return _volume.Draw(random);
}

float SfxElement::GetPitch(engine::Random& random) const {
    if (!_advancedSettings) {
        return 1.0f;
    }
    return _pitch.Draw(random);
}

} // namespace Marlin
