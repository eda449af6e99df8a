/*
 * Plays each haptic preset as one timed pulse through navigator.vibrate, after asking the browser
 * once whether it can vibrate.
 */
#include "frontends/web/VibrateHapticsBackend.h"

#include "app/haptics/HapticPatterns.h"
#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(int, warden_can_vibrate, (),
      { return typeof navigator != "undefined" && !!navigator.vibrate ? 1 : 0; });

EM_JS(void, warden_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

} // namespace

namespace frontend {

void VibrateHapticsBackend::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    _available = warden_can_vibrate() != 0;
    if (!_available) {
        engine::Log::Info("Haptics: this browser cannot vibrate; haptics are off");
    }
}

void VibrateHapticsBackend::PlayPreset(engine::HapticPreset preset) {
    // Initialize returns at once after its first run, so PlayPreset works without an earlier call
    // and the notice is logged at most once per backend.
    Initialize();
    if (_available) {
        warden_vibrate(Marlin::RumblePatternFor(preset).durationMs);
    }
}

} // namespace frontend
