#pragma once

#include "app/scenes/ISceneTransition.h"
#include "engine/event/Event.h"

#include <memory>
#include <string>

namespace Marlin {

// Changes the engine's active scene, one change at a time.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // The name of the engine's active scene.
    virtual std::string CurrentScene() const = 0;
    // The change in progress, or null.
    virtual std::shared_ptr<ISceneTransition> OnGoingSceneTransition() const = 0;
    virtual engine::Event<std::shared_ptr<ISceneTransition>>& OnSceneTransitionStarted() = 0;
    // Requests a change; never returns null. A request while another runs comes back in Error.
    virtual std::shared_ptr<ISceneTransition> ChangeScene(const std::string& sceneName, bool async,
                                                          bool manualActivation) = 0;
};

} // namespace Marlin
