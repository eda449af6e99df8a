/*
 * Plays haptic presets as single pulses on a game controller. PlayPreset starts the subsystem if
 * needed, asks Controller() for a device and sends it the pulse; while none is open, each preset
 * looks for one again. Failures end in silence or a log line, and the caller is not told.
 */
#include "frontends/desktop/SdlRumbleBackend.h"

#include "app/haptics/HapticPatterns.h"
#include "engine/core/Log.h"

#include <string>

namespace frontend {

SdlRumbleBackend::~SdlRumbleBackend() {
    // The controller is closed first, while its subsystem is still running.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_initialized) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlRumbleBackend::Initialize() {
    // One failed start is final: _unavailable keeps later presets from retrying and logging again.
    if (_initialized || _unavailable) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning(std::string("Haptics: no game controller support, rumble is off: ") +
                             SDL_GetError());
        _unavailable = true;
        return;
    }
    _initialized = true;
}

SDL_GameController* SdlRumbleBackend::Controller() {
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) {
        return _controller;
    }
    // Unplugged: the old handle is closed before another device is opened.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    const int count = SDL_NumJoysticks();
    // A device that fails to open leaves _controller null, so the loop moves on to the next.
    for (int i = 0; i < count && _controller == nullptr; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            _controller = SDL_GameControllerOpen(i);
        }
    }
    return _controller;
}

void SdlRumbleBackend::PlayPreset(engine::HapticPreset preset) {
    Initialize();
    if (!_initialized) {
        return;
    }
    SDL_GameController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    const Marlin::RumblePattern pattern = Marlin::RumblePatternFor(preset);
    if (SDL_GameControllerRumble(controller, Marlin::RumbleMagnitude(pattern.lowFrequency),
                                 Marlin::RumbleMagnitude(pattern.highFrequency),
                                 static_cast<Uint32>(pattern.durationMs)) != 0) {
        // SDL gives a controller a new instance id when it is plugged in again, so a reconnected
        // one is reported anew.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (id != _reportedCannotRumble) {
            _reportedCannotRumble = id;
            const char* name = SDL_GameControllerName(controller);
            engine::Log::Info(std::string("Haptics: game controller '") +
                              (name != nullptr ? name : "unnamed") + "' cannot rumble: " + SDL_GetError());
        }
    }
}

} // namespace frontend
