/*
 * Gathers the engine's backends into one value, making all but the rumble, which the caller
 * supplies.
 */
#include "frontends/desktop/DesktopBackends.h"

#include "engine/audio/AudioBackendFactory.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "frontends/desktop/ProcessUrlOpener.h"
#include "frontends/desktop/SdlRumbleBackend.h"

namespace frontend {

engine::PlatformBackends DesktopBackends(const std::filesystem::path& dataDirectory,
                                         std::shared_ptr<SdlRumbleBackend> rumble) {
    // Braced initialisers run in order: the store opens before audio is created, and `rumble` is
    // moved, not copied.
    return {
        .prefs = engine::SqlitePrefsStore::Open(dataDirectory),
        .audio = engine::CreateAudioBackend({.output = engine::AudioOutput::Device}),
        .haptics = std::move(rumble),
        .urlOpener = std::make_shared<ProcessUrlOpener>(),
    };
}

} // namespace frontend
