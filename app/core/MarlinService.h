#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

#include <string>

namespace Marlin {

// The application-wide registration shared by every framework service: one registered
// instance per service class, reached through `Instance()`, made on demand when nobody placed
// one ("hot instance"), and a second copy discarded at its creation.
// `T` names itself with `static const char* ServiceName()`; `Interface` is what callers see.
template <class T, class Interface = T> class MarlinService : public engine::Component {
public:
    // The registered service; when there is none, logs "<Name> wasn't created. Creating hot
    // instance." and makes one on a new object "<Name>_HOT_INSTANCE" that survives scene changes.
    static Interface& Instance() {
        if (T* registered = s_registered.Get()) {
            return *registered;
        }
        engine::Engine* engine = engine::Engine::Current();
        WARDEN_ASSERT(engine != nullptr, "a framework service was asked for with no engine running");
        engine::Log::Info(std::string(T::ServiceName()) + " wasn't created. Creating hot instance.");
        // The persistent scene never holds creation back, so the new service registers at once.
        auto& object =
            engine->persistentScene().CreateObject(std::string(T::ServiceName()) + "_HOT_INSTANCE");
        T& made = object.template AddComponent<T>();
        s_registered = &made;
        return made;
    }
    // The registered service or null; never creates one.
    static T* Registered() { return s_registered.Get(); }

protected:
    // The service's own set-up, run once when it becomes the registered instance.
    virtual void SetUp() {}
    // Runs when the registered instance is destroyed, before it is unregistered.
    virtual void TearDown() {}
    // Whether a discarded duplicate's object is deactivated before it is destroyed.
    virtual bool DeactivatesDuplicate() const { return true; }

    void OnCreate() final {
        if (s_registered.Get() != nullptr && s_registered.Get() != this) {
            if (DeactivatesDuplicate()) {
                gameObject().SetActive(false);
            }
            engine().Destroy(gameObject());
            return;
        }
        s_registered = static_cast<T*>(this);
        engine().DontDestroyOnLoad(gameObject());
        SetUp();
    }
    void OnDestroyed() final {
        if (s_registered.Get() == this) {
            TearDown();
            s_registered.Reset();
        }
    }

private:
    static inline engine::Ref<T> s_registered;
};

} // namespace Marlin
