#pragma once

namespace engine {
class Engine;
}

namespace frontend {

// Pauses the game while it is in the background: while it has lost the focus or is hidden
// (minimised, another tab, the app sent away on a phone), game time stops (time scale 0) and
// audio pauses; when it is back, both return to what they were. Front ends report the changes.
class BackgroundPause {
public:
    explicit BackgroundPause(engine::Engine& engine) : _engine(engine) {}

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
