#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

class CellObjectBase;

// The damage a broken cell object shows besides what it hides itself (a window's bent frame):
// shown while the object needs fixing, shrinking away as the repair proceeds, gone when whole.
class CellObjectBrokenLook : public engine::Component {
public:
    engine::Ref<CellObjectBase> _cellObject;
    std::vector<engine::Ref<engine::GameObject>> _damage;

protected:
    void OnFrame() override;

private:
    float _shown = -1.0f;
};

} // namespace prison
