#include "frontends/common/BackgroundPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace frontend {

void BackgroundPause::SetFocused(bool focused) {
    _focused = focused;
    Apply();
}

void BackgroundPause::SetMinimised(bool minimised) {
    _minimised = minimised;
    Apply();
}

void BackgroundPause::Apply() {
    const bool pause = !_focused || _minimised;
    if (pause == _paused) {
        return;
    }
    _paused = pause;
    engine::AudioSystem& audio = _engine.System<engine::AudioSystem>();
    float& scale = _engine.time().timeScale;
    if (pause) {
        _savedTimeScale = scale;
        _audioWasPaused = audio.isPaused();
        scale = 0.0f;
        audio.SetPaused(true);
    } else {
        // A scale the game set while the window was away is the game's wish: keep it.
        if (scale == 0.0f) {
            scale = _savedTimeScale;
        }
        audio.SetPaused(_audioWasPaused);
    }
}

} // namespace frontend
