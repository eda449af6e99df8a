#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PrefsStore.h"

#include <memory>

namespace engine {

class Engine;

// Every platform service the engine reaches through an interface: the one list a front end
// implements (desktop, headless, browser, tests). A member left empty gets the engine's
// stand-in: preferences in memory, silent audio, no haptics, no web addresses opened.
struct PlatformBackends {
    std::unique_ptr<PrefsStore> prefs;       // saved progress (Engine::prefs)
    std::unique_ptr<AudioBackend> audio;     // sound output (AudioSystem)
    std::shared_ptr<HapticsBackend> haptics; // vibration or rumble (Engine::haptics)
    std::shared_ptr<UrlOpener> urlOpener;    // web addresses (Engine::OpenURL)
};

// Installs the whole list at once, replacing whatever was installed. A front end calls it once,
// before its first scene is loaded.
void InstallBackends(Engine& engine, PlatformBackends backends);

} // namespace engine
