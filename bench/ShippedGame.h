#pragma once

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

// What the game benchmarks share: the shipped level's scenes registered on an engine, and every
// component of a kind in a scene.
namespace bench {

// Reads assets/levels/prison.json and registers its scenes; false when the level does not load.
inline bool RegisterShippedGame(engine::Engine& engine) {
    auto level = content::ReadGameLevel(WARDEN_SOURCE_DIR "/assets/levels/prison.json");
    if (!level.ok()) {
        return false;
    }
    content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
    return true;
}

// Every T under the scene's roots, inactive objects included.
template <class T> std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.roots()) {
        for (T* t : root->GetComponentsInChildren<T>(true)) {
            found.push_back(t);
        }
    }
    return found;
}

} // namespace bench
