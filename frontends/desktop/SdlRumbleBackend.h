#pragma once

#include "engine/platform/HapticsBackend.h"

#include <SDL.h>

namespace frontend {

// Haptics through a game controller's rumble motors: each preset plays its RumblePatternFor
// pulse on the first attached game controller. With no controller, or one without motors,
// nothing plays; a controller that cannot rumble is reported once. Owns a reference to SDL's
// game controller subsystem from Initialize() until it is destroyed, so uninstall it
// (Engine::SetHaptics(nullptr)) before SDL_Quit.
class SdlRumbleBackend final : public engine::HapticsBackend {
public:
    SdlRumbleBackend() = default;
    ~SdlRumbleBackend() override;
    SdlRumbleBackend(const SdlRumbleBackend&) = delete;
    SdlRumbleBackend& operator=(const SdlRumbleBackend&) = delete;

    void Initialize() override;
    void PlayPreset(engine::HapticPreset preset) override;

private:
    // The controller to rumble: the open one while it is attached, else the first attached.
    SDL_GameController* Controller();

    bool _initialized = false;
    bool _unavailable = false; // the subsystem failed to start: stay silent
    SDL_GameController* _controller = nullptr;
    SDL_JoystickID _reportedCannotRumble = -1;
};

} // namespace frontend
