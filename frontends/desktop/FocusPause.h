#pragma once

#include <SDL.h>

namespace engine {
class Engine;
}

namespace frontend {

// Pauses the game while its window is in the background: when the window loses the keyboard
// focus or is minimised (hidden, or the app sent to the background on a phone), game time stops
// (time scale 0) and audio pauses; when it is back, both return to what they were.
class FocusPause {
public:
    explicit FocusPause(engine::Engine& engine) : _engine(engine) {}

    // Window and app events; returns true when the event changed focus or visibility.
    bool HandleEvent(const SDL_Event& event);
    void SetFocused(bool focused);
    void SetMinimised(bool minimised);

    bool isPaused() const { return _paused; }
    bool isMinimised() const { return _minimised; }

private:
    void Apply();

    engine::Engine& _engine;
    bool _focused = true;
    bool _minimised = false;
    bool _paused = false;
    // What pausing replaced.
    float _savedTimeScale = 1.0f;
    bool _audioWasPaused = false;
};

} // namespace frontend
