#pragma once

#include "frontends/common/BackgroundPause.h"

#include <SDL.h>

namespace frontend {

// The window's pause (BackgroundPause) driven by SDL: losing the keyboard focus, being minimised
// or hidden, or the app going to the background on a phone pauses the game.
class FocusPause : public BackgroundPause {
public:
    using BackgroundPause::BackgroundPause;

    // Window and app events; returns true when the event changed focus or visibility.
    bool HandleEvent(const SDL_Event& event);
};

} // namespace frontend
