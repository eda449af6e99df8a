/*
 * Binds each scene name to the function that fills it; the names must be registered before
 * anything loads them.
 */
#include "content/scenes/Scenes.h"

#include "app/core/Initializer.h"
#include "content/scenes/PlaceholderGame.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kStartupScene, [](engine::Scene& scene) {
        scene.CreateObject("Initializer").AddComponent<Marlin::Initializer>();
    });
    engine.RegisterScene(kGameScene, BuildPlaceholderGame);
}

} // namespace content
