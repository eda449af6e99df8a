#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace prison {

// The small "progress cannot be saved" notice: shown while the preferences store reports failing
// writes, gone as soon as a write succeeds again.
//
// HOOK: the store's report of failing writes arrives with the saved-data work; until then
// nothing calls OnWriteFailureChanged, so the notice stays hidden. Wiring it is one line in
// OnCreate: subscribe OnWriteFailureChanged to the store's write-failure event and call it once
// with the store's current state.
class SaveFailureNotice : public engine::Component {
public:
    static constexpr const char* kText = "progress cannot be saved";

    explicit SaveFailureNotice(engine::GameObject& panel) : _panel(&panel) {}

    void OnWriteFailureChanged(bool failing);
    bool isShown() const;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> _panel;
};

} // namespace prison
