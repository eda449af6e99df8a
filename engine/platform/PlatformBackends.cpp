/*
 * Moves a set of platform backends into the engine, which takes them over from the by-value
 * argument.
 */
#include "engine/platform/PlatformBackends.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

void InstallBackends(Engine& engine, PlatformBackends backends) {
    // Without a store, preferences live in memory only.
    engine.SetPrefs(backends.prefs != nullptr ? std::move(backends.prefs)
                                              : std::make_unique<MemoryPrefsStore>());
    engine.System<AudioSystem>().SetBackend(backends.audio != nullptr ? std::move(backends.audio)
                                                                      : std::make_unique<NullAudioBackend>());
    // Unlike the two above, these are passed on even when null, with no substitute chosen here.
    engine.SetHaptics(std::move(backends.haptics));
    engine.SetUrlOpener(std::move(backends.urlOpener));
}

} // namespace engine
