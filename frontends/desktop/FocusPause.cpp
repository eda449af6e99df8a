/*
 * Turns window and app events into two flags, focused and minimised, and pauses the engine's time
 * and audio while either calls for it. Each event goes through a setter to Apply, which acts only
 * when the combined result changes and keeps what it replaced for the return.
 */
#include "frontends/desktop/FocusPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace frontend {

bool FocusPause::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetMinimised(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetMinimised(false);
            return true;
        default:
            return false;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        SetMinimised(true);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        SetMinimised(false);
        return true;
    default:
        return false;
    }
}

void FocusPause::SetFocused(bool focused) {
    _focused = focused;
    Apply();
}

void FocusPause::SetMinimised(bool minimised) {
    _minimised = minimised;
    Apply();
}

// Losing focus and then minimising pauses once; restoring without focus stays paused until focus
// returns too. Acting only on a change also protects the saved values: a second pause would save
// scale 0 over the real one.
void FocusPause::Apply() {
    const bool pause = !_focused || _minimised;
    if (pause == _paused) {
        return;
    }
    _paused = pause;
    engine::AudioSystem& audio = _engine.System<engine::AudioSystem>();
    float& scale = _engine.time().timeScale;
    if (pause) {
        // Saved before being overwritten: a scale of 0.5 becomes 0 and returns to 0.5, and audio
        // already paused by the game stays paused afterwards.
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
