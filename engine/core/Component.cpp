/*
 * Gives a component access to its object's services, and passes changes of its enabled switch and
 * its routines on to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
Engine& Component::engine() const {
    return _gameObject->engine();
}
const Time& Component::time() const {
    return engine().time();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Set before the call, because the engine reads the flag to choose between enabling and
    // disabling.
    _enabled = enabled;
    engine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    WARDEN_FAIL_IF(!_gameObject->activeInHierarchy() || _destroyRequested, Warning, Routine,
                   "not started: object '" + _gameObject->name() + "' is inactive", {});
    return engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, or one owned by another component, is ignored.
    if (handle.state() != nullptr && handle.state()->owner == this) {
        engine().routines().Stop(handle.state());
    }
}

void Component::StopAllRoutines() {
    // The list is taken out first, so the loop does not walk _routines while routines are being
    // stopped.
    auto owned = std::move(_routines);
    _routines.clear();
    for (auto& state : owned) {
        engine().routines().Stop(state);
    }
}

} // namespace engine
