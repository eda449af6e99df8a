/*
 * Sorts SDL's window and app events into two separate reports to BackgroundPause, focus and
 * visibility; nothing is paused directly here.
 */
#include "frontends/desktop/FocusPause.h"

namespace frontend {

// True means the event is of a kind handled here, even if it repeats the current state.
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
        // Any of these clears the minimised state, whichever way the window comes back.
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

} // namespace frontend
