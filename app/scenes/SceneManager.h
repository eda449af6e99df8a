/*
 * Declares the service that runs scene changes: a caller asks for a scene by name and gets a
 * transition object, which others can also reach through the getter or the started event. Callers
 * see only the interface, while the manager keeps the concrete type with its setters.
 */
#pragma once

#include "app/core/MarlinService.h"
#include "app/scenes/ISceneManager.h"
#include "app/scenes/SceneTransition.h"

namespace Marlin {

class SceneManager : public MarlinService<SceneManager, ISceneManager>, public ISceneManager {
public:
    static const char* ServiceName() { return "SceneManager"; }

    std::string CurrentScene() const override;
    std::shared_ptr<ISceneTransition> OnGoingSceneTransition() const override {
        return _onGoingSceneTransition;
    }
    engine::Event<std::shared_ptr<ISceneTransition>>& OnSceneTransitionStarted() override {
        return _onSceneTransitionStarted;
    }
    std::shared_ptr<ISceneTransition> ChangeScene(const std::string& sceneName, bool async,
                                                  bool manualActivation) override;

private:
    // Takes the transition by value: the coroutine frame then shares ownership, and the object
    // lives on even if the field below is reassigned meanwhile.
    engine::Routine LoadRoutine(std::shared_ptr<SceneTransition> transition);

    std::shared_ptr<SceneTransition> _onGoingSceneTransition;
    engine::Event<std::shared_ptr<ISceneTransition>> _onSceneTransitionStarted;
};

} // namespace Marlin
