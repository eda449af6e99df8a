#include "frontends/common/GameSession.h"

#include "content/audio/SfxCatalogue.h"
#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "content/settings/ShippedSettings.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/resources/ResourceStore.h"
#include "frontends/common/AssetPaths.h"
#include "sandbox/SandboxCatalog.h"

namespace frontend {

GameSession::GameSession(const CommandLine& options, const BackendChooser& chooseBackends)
    : _dataDirectory(options.dataDir ? std::filesystem::path(*options.dataDir)
                                     : engine::DefaultDataDirectory()),
      _engine(std::make_unique<engine::Engine>(engine::EngineDef{.seed = options.seed.value_or(1)})) {
    engine::InstallBackends(*_engine, chooseBackends(*_engine, _dataDirectory));
    if (const auto root = FindAssetRoot()) {
        _engine->resources().SetAssetRoot(*root / "assets");
    }
    content::RegisterShippedSettings(*_engine);
    // A window paces its frames to this; the game's initializer asks for the same, and sandbox
    // scenes, which have none, get it here.
    _engine->time().targetFrameRate = 60;
    if (options.sandbox) {
        content::RegisterScenes(*_engine);
        sandbox::RegisterSandboxScenes(*_engine);
        _engine->LoadScene(sandbox::SandboxSceneName(*options.sandbox));
    } else {
        auto level = content::ReadGameLevel(LevelFilePath(options));
        if (!level.ok()) {
            _levelErrors = level.errors();
            return;
        }
        content::RegisterScenes(*_engine, std::make_shared<const prison::Level>(std::move(level.value())));
        // Before the start-up scene: the sound-effect player reads the catalogue when it is made.
        // Sandbox scenes have no such player, and synthesizing the catalogue's clips is most of
        // a start-up's time, so only the game pays for it.
        content::RegisterSfxCatalogue(*_engine);
        _engine->LoadScene(content::kStartupScene);
    }
}

std::filesystem::path LevelFilePath(const CommandLine& options) {
    if (options.level) {
        return *options.level;
    }
    const auto root = FindAssetRoot();
    return (root ? *root / "assets" : std::filesystem::path("assets")) / content::kShippedLevelFile;
}

} // namespace frontend
