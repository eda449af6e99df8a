#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Driftwood::Utils {

// Base of a component of which only one may live at a time: the first one created registers
// itself as `Instance()` and survives scene changes, later ones remove themselves. Derived
// classes may change each reaction by overriding its hook. `T` is the derived component.
template <class T> class BaseComponentSingleton : public engine::Component {
public:
    // The registered instance, or null.
    static T* Instance() { return s_instance.Get(); }

protected:
    // Registers this one, or hands it to OnInstanceInitializedDuplicate when another one lives.
    // A derived class that overrides it calls this first.
    void OnCreate() override {
        if (s_instance.Get() != nullptr) {
            OnInstanceInitializedDuplicate();
            return;
        }
        s_instance = static_cast<T*>(this);
        OnInstanceInitializedSuccess();
    }
    // Default: deactivates this one's object and destroys it.
    virtual void OnInstanceInitializedDuplicate() {
        gameObject().SetActive(false);
        engine().Destroy(gameObject());
    }
    // Default: makes this one's object survive scene changes.
    virtual void OnInstanceInitializedSuccess() { engine().DontDestroyOnLoad(gameObject()); }
    // Runs when any instance (registered or not) is destroyed, after the registration is cleared.
    virtual void OnInstanceDestroy() {}

    void OnDestroyed() final {
        if (s_instance.Get() == static_cast<T*>(this)) {
            s_instance.Reset();
        }
        OnInstanceDestroy();
    }

private:
    static inline engine::Ref<T> s_instance;
};

} // namespace Driftwood::Utils
