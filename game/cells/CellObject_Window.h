#pragma once
#include "engine/core/Object.h"
#include "game/cells/CellObjectBase.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

// A window: its parts (bars, panes) vanish when it is broken and grow back while it is repaired.
class CellObject_Window : public CellObjectBase {
public:
    CellObject_Window() { _fixSpeed = 1.0f; }

    std::vector<engine::Ref<engine::GameObject>> _objects;

protected:
    void UpdateStateView() override;
    void InteractionProcess() override;

private:
    void ScaleParts(float scale);
};

} // namespace prison
