#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Time;
namespace di {
class Container;
}

// Behaviour attached to a scene object. Override only the moments you need; the engine
// calls them in the order of the frame (see docs/architecture.md).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    // The component's own switch; it runs only when enabled and its object is active in the hierarchy.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _isLive; }
    bool wasCreated() const { return _created; }

    // Where the component runs among all others in each moment the engine walks (physics tick,
    // before the first frame, frame, late frame): lower values first, equal values in the order
    // they were enabled; 0 by default. Set it before the component is enabled (in the builder);
    // a change while enabled applies from the next time it is enabled.
    int executionOrder() const { return _executionOrder; }
    void SetExecutionOrder(int order) { _executionOrder = order; }

    // Runs the body at once up to its first wait. Refused (logged, empty handle) while inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Receives collaborators from the object's scene container before creation.
    virtual void InjectDependencies(di::Container&) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsTick() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentDispatch;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _isLive = false; // between enabled and disabled moments
    bool _destroyRequested = false;
    bool _creationQueued = false;
    int _liveIndex = -1;
    int _executionOrder = 0;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

// Lets engine services (physics, animation) raise a component's protected moments.
class ComponentDispatch {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
};

} // namespace engine
