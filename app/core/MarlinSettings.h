#pragma once

#include <memory>
#include <string>

namespace Marlin {

class ServiceInitializer;
class SceneLoadingCondition;
class JsonClient;
class VibroClient;

struct InitializationSettings {
    std::shared_ptr<ServiceInitializer> appInitializer;
};

struct JsonSettings {
    bool enabled = true;
    std::shared_ptr<JsonClient> client;
};

struct SceneManagementSettings {
    bool loadFirstSceneAsync = true;
    std::shared_ptr<SceneLoadingCondition> firstSceneLoadCondition;
    std::string firstScene = "Game";

    // The condition's scene when one is set, otherwise `firstScene`.
    std::string GetFirstSceneToLoad() const;
};

struct InputManagerSettings {
    bool multitouchEnabled = true;
};

struct VibroManagerSettings {
    bool enabled = true;
    std::shared_ptr<VibroClient> client;
};

// The framework's settings, a data asset named "MarlinSettings" in the resource store.
class MarlinSettings {
public:
    InitializationSettings initialization;
    JsonSettings json;
    SceneManagementSettings sceneManagement;
    InputManagerSettings input;
    VibroManagerSettings vibro;

    static constexpr const char* ResourcesPath = "MarlinSettings";

    // The registered settings; when none are registered, loads them from the current engine's
    // resource store, or registers new defaults there when the store has none.
    static MarlinSettings& Instance();
    // Replaces the registered settings (null clears them).
    static void SetInstance(std::shared_ptr<MarlinSettings> settings);

private:
    // Held weakly: the settings live as long as the resource store that holds them.
    static std::weak_ptr<MarlinSettings> s_registered;
};

} // namespace Marlin
