/*
 * Finds the one settings object: first through the weak registration, then in the engine's
 * resource store, then by making defaults. The store or, without an engine, a static holds the
 * owning reference.
 */
#include "app/core/MarlinSettings.h"

#include "app/scenes/SceneLoadingCondition.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

namespace Marlin {

std::weak_ptr<MarlinSettings> MarlinSettings::s_registered;

std::string SceneManagementSettings::GetFirstSceneToLoad() const {
    return firstSceneLoadCondition != nullptr ? firstSceneLoadCondition->GetSceneName() : firstScene;
}

MarlinSettings& MarlinSettings::Instance() {
    if (auto registered = s_registered.lock()) {
        return *registered;
    }
    engine::Engine* engine = engine::Engine::Current();
    std::shared_ptr<MarlinSettings> settings;
    if (engine != nullptr) {
        settings = engine->resources().Load<MarlinSettings>(ResourcesPath);
        if (settings == nullptr) {
            settings = std::make_shared<MarlinSettings>();
            engine->resources().Add(ResourcesPath, settings);
        }
    } else {
        // No engine, no store: defaults that live for the rest of the process.
        static auto orphan = std::make_shared<MarlinSettings>();
        settings = orphan;
    }
    // Once the store releases the settings, lock() fails and the next call searches the store of
    // the engine then current.
    s_registered = settings;
    return *settings;
}

void MarlinSettings::SetInstance(std::shared_ptr<MarlinSettings> settings) {
    if (settings != nullptr && engine::Engine::Current() != nullptr) {
        // Keep it alive with the engine's other assets.
        engine::Engine::Current()->resources().Add(ResourcesPath, settings);
    }
    // Null leaves the store as it is, so the next Instance() loads the stored settings again. With
    // no engine, the caller must keep the object alive.
    s_registered = settings;
}

} // namespace Marlin
