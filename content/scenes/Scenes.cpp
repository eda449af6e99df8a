/*
 * Registers scene builders with the engine; nothing is built here, as each scene's objects are
 * made when its builder runs.
 */
#include "content/scenes/Scenes.h"

#include "app/core/Initializer.h"
#include "content/scenes/GameScene.h"
#include "content/templates/GameTemplates.h"
#include "engine/core/Engine.h"
#include "game/level/GlobalInstaller.h"
#include "game/level/Level.h"

namespace content {

void RegisterScenes(engine::Engine& engine, std::shared_ptr<const prison::Level> level) {
    engine.RegisterScene(kStartupScene, [](engine::Scene& scene) {
        scene.CreateObject("Initializer").AddComponent<Marlin::Initializer>();
    });
    if (level == nullptr) {
        return;
    }
    RegisterGameTemplates(engine, level->startMoney);
    prison::GlobalInstaller::InstallBindings(engine);
    // The captured shared pointer keeps the level alive for as long as the builder exists.
    engine.RegisterScene(kGameScene, [level](engine::Scene& scene) { BuildGameScene(scene, *level); });
}

} // namespace content
