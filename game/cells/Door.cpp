/*
 * Turns the hinge angle into opened and closed events, playing the sound on the first.
 */
#include "game/cells/Door.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"

#include <cmath>

namespace prison {

void Door::OnFrame() {
    const engine::HingeJoint* hinge = _hingeJoint.Get();
    if (hinge == nullptr) {
        return;
    }
    // Either swing direction counts, and the cast drops the fraction: 10.9 becomes 10 and stays
    // silent, 2.9 becomes 2 and counts as closed.
    const int angle = static_cast<int>(std::fabs(hinge->angle()));
    if (angle > 10 && !_wasOpen) {
        if (engine::AudioSource* source = _audioSource.Get()) {
            source->Play();
        }
        _wasOpen = true;
        _wasClosed = false;
    } else if (angle <= 2 && !_wasClosed) {
        _wasOpen = false;
        _wasClosed = true;
    }
}

} // namespace prison
