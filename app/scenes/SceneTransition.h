/*
 * Holds the request and progress of one scene change, with no loading logic of its own. The
 * loading side pushes state and percent in through the setters, while the requester reads them,
 * subscribes to state changes or permits activation. The activation flag only ever goes from false
 * to true.
 */
#pragma once

#include "app/scenes/ISceneTransition.h"

namespace Marlin {

// One requested scene change; moves once from OnGoing to Activated or Error.
class SceneTransition final : public ISceneTransition {
public:
    // With manualActivation false, activation is allowed from the start; with true it waits for
    // AllowActivation.
    SceneTransition(std::string sceneName, bool async, bool manualActivation)
        : _sceneName(std::move(sceneName)), _async(async), _isManuallyActivated(manualActivation),
          _isActivationAllowed(!manualActivation) {}

    const std::string& SceneName() const override { return _sceneName; }
    bool Async() const override { return _async; }
    bool IsManuallyActivated() const override { return _isManuallyActivated; }
    bool IsActivationAllowed() const override { return _isActivationAllowed; }
    float LoadPercent() const override { return _loadPercent; }
    LoadSceneState State() const override { return _state; }
    // An error counts as complete too, so read State to tell it from success.
    bool IsComplete() const override { return _state != LoadSceneState::OnGoing; }
    // Raises no event, so whoever waits for permission has to poll the flag.
    void AllowActivation() override { _isActivationAllowed = true; }
    engine::Event<LoadSceneState>& OnStateChanged() override { return _onStateChanged; }

    // For the scene manager: stores the state, then raises OnStateChanged with it.
    void SetState(LoadSceneState value) {
        // Stored first, so a handler that reads State or IsComplete sees the new value.
        _state = value;
        _onStateChanged.Raise(value);
    }
    void SetLoadingPercent(float value) { _loadPercent = value; }

private:
    std::string _sceneName;
    bool _async;
    bool _isManuallyActivated;
    bool _isActivationAllowed;
    float _loadPercent = 0;
    LoadSceneState _state = LoadSceneState::OnGoing;
    engine::Event<LoadSceneState> _onStateChanged;
};

} // namespace Marlin
