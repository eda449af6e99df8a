/*
 * Runs scene changes one at a time, with _onGoingSceneTransition as the lock. ChangeScene takes it
 * and either loads at once or hands the transition to LoadRoutine, which finishes over later
 * frames; each way out, failed or not, releases it.
 */
#include "app/scenes/SceneManager.h"

#include "engine/core/SceneLoadOperation.h"

namespace Marlin {

std::string SceneManager::CurrentScene() const {
    return engine().activeScene().name();
}

std::shared_ptr<ISceneTransition> SceneManager::ChangeScene(const std::string& sceneName, bool async,
                                                            bool manualActivation) {
    auto transition = std::make_shared<SceneTransition>(sceneName, async, manualActivation);
    // A refused request gets its own transition, already in Error, and raises no started event;
    // the running change is untouched.
    if (_onGoingSceneTransition != nullptr) {
        transition->SetState(LoadSceneState::Error);
        engine::Log::Error("Failed to start scene transition. Another transition is in progress.");
        return transition;
    }
    // Stored before the event is raised, so a listener that asks for another change is refused
    // instead of starting a second load.
    _onGoingSceneTransition = transition;
    _onSceneTransitionStarted.Raise(transition);

    if (async) {
        StartRoutine(LoadRoutine(transition));
        return transition;
    }
    std::string error;
    if (engine().LoadScene(sceneName, &error)) {
        transition->SetState(LoadSceneState::Activated);
    } else {
        engine::Log::Error(error);
        transition->SetState(LoadSceneState::Error);
    }
    _onGoingSceneTransition.reset();
    return transition;
}

// Takes the shared pointer by value, so the coroutine keeps the transition alive across its
// suspensions.
engine::Routine SceneManager::LoadRoutine(std::shared_ptr<SceneTransition> transition) {
    std::string error;
    std::shared_ptr<engine::SceneLoadOperation> operation =
        engine().LoadSceneAsync(transition->SceneName(), &error);
    if (operation->failed()) {
        engine::Log::Error(error);
        transition->SetState(LoadSceneState::Error);
        _onGoingSceneTransition.reset();
        co_return;
    }
    operation->allowSceneActivation = transition->IsActivationAllowed();
    for (;;) {
        transition->SetLoadingPercent(operation->progress());
        // Copied again each frame, because permission may be given while the load is already
        // running.
        operation->allowSceneActivation = transition->IsActivationAllowed();
        // The wait comes before the isDone check, so even a load that finishes immediately
        // completes a frame later at the earliest.
        co_await engine::WaitForNextFrame{};
        if (operation->isDone()) {
            transition->SetLoadingPercent(1.0f);
            transition->SetState(LoadSceneState::Activated);
            _onGoingSceneTransition.reset();
            co_return;
        }
    }
}

} // namespace Marlin
