#pragma once

#include "engine/tween/Tween.h"

namespace Driftwood::Extensions::TweenExtensions {

// Kills `tween` when it is still alive and playing, first jumping to its end when `complete`.
// A paused, finished, killed or empty tween is left alone. Used wherever a running tween is
// replaced.
inline void KillIfActiveAndPlaying(const engine::TweenRef& tween, bool complete = false) {
    if (tween.IsActive() && tween.IsPlaying()) {
        tween.Kill(complete);
    }
}

} // namespace Driftwood::Extensions::TweenExtensions
