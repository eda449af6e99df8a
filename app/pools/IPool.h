#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"

#include <string>

namespace Marlin {

// Copies of one template, handed out and taken back.
class IPool {
public:
    virtual ~IPool() = default;
    // A waiting copy (the most recently returned one), or a new one; activated. Null only when the
    // pool cannot make a copy (no template, or one the engine does not know).
    virtual engine::GameObject* Get() = 0;
    // Takes back a copy that was handed out; false (and nothing changes) for anything else.
    virtual bool Return(engine::GameObject& gameObject) = 0;
    // Takes back every handed-out copy, in the order they were handed out.
    virtual void ReturnAll() = 0;
    // Destroys a copy of this pool (taken back first when it is out); false for anything else.
    virtual bool Remove(engine::GameObject& gameObject) = 0;
    virtual void RemoveAll() = 0;

    // Component T of the object from Get(), or null.
    template <class T> T* Get() {
        engine::GameObject* object = Get();
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

// A pooled copy's view of its pool and its notifications.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Raised after the copy is handed out and activated.
    virtual engine::Event<>& OnActivatedEvent() = 0;
    // Raised after the copy is taken back and deactivated.
    virtual engine::Event<>& OnDeactivatedEvent() = 0;
    // Asks the owning pool to take this copy back / destroy it; false without a pool.
    virtual bool Return() = 0;
    virtual bool Remove() = 0;
};

// What a pool calls on the components of a copy's own object (not its children).
class IPoolControl {
public:
    virtual ~IPoolControl() = default;
    virtual void CallOnActivated() = 0;
    virtual void CallOnDeactivated() = 0;
};

// Names the kind of a template for the PoolsManager; implemented by a component on the template.
class ITypedElement {
public:
    virtual ~ITypedElement() = default;
    virtual std::string TypeAsString() const = 0;
};

} // namespace Marlin
