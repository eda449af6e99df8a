#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace prison {

// The small "progress cannot be saved" notice: shown while the engine's preferences store reports
// failing writes, gone as soon as a write succeeds again. It follows the store from its creation
// (showing the state the store is in then) and its subscription goes with it.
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
