/*
 * Assembles the browser's storage, audio, haptics and address-opening backends into one set for
 * the engine.
 */
#include "frontends/web/WebBackends.h"

#include "engine/audio/AudioBackendFactory.h"
#include "frontends/web/BrowserUrlOpener.h"
#include "frontends/web/LocalStoragePrefsStore.h"
#include "frontends/web/VibrateHapticsBackend.h"

#include <memory>

namespace frontend {

engine::PlatformBackends WebBackends() {
    // Preferences are opened while the set is built, so the choice between localStorage and memory
    // is settled on return.
    return {
        .prefs = LocalStoragePrefsStore::Open(),
        .audio = engine::CreateAudioBackend({.output = engine::AudioOutput::Device}),
        .haptics = std::make_shared<VibrateHapticsBackend>(),
        .urlOpener = std::make_shared<BrowserUrlOpener>(),
    };
}

} // namespace frontend
