#include "frontends/web/WebBackends.h"

#include "app/haptics/HapticsVibroClient.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "frontends/web/BrowserUrlOpener.h"
#include "frontends/web/VibrateHapticsBackend.h"
#include "toolkit/ui/buttons/UrlOpener.h"

#include <memory>

namespace frontend {

void InstallWebBackends(engine::Engine& engine) {
    engine.System<engine::AudioSystem>().SetBackend(
        engine::CreateAudioBackend({.output = engine::AudioOutput::Device}));
    Marlin::HapticsVibroClient::SetBackend(std::make_shared<VibrateHapticsBackend>());
    Driftwood::UI::UrlOpener::SetCurrent(std::make_shared<BrowserUrlOpener>());
}

} // namespace frontend
