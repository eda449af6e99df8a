#pragma once

#include "app/scenes/LoadSceneState.h"
#include "engine/event/Event.h"

#include <string>

namespace Marlin {

// A caller's view of one requested scene change.
class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    virtual const std::string& SceneName() const = 0;
    virtual bool Async() const = 0;
    virtual bool IsManuallyActivated() const = 0;
    virtual bool IsActivationAllowed() const = 0;
    virtual float LoadPercent() const = 0;
    virtual LoadSceneState State() const = 0;
    // True once the change has ended, activated or failed.
    virtual bool IsComplete() const = 0;
    // Lets the loaded scene become active; an asynchronous load picks it up within a frame.
    virtual void AllowActivation() = 0;
    virtual engine::Event<LoadSceneState>& OnStateChanged() = 0;
};

} // namespace Marlin
