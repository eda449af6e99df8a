#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cells/ECellObjectType.h"

namespace engine {
class GameObject;
}

namespace prison {

// The helper's repair equipment: a toolbox shown only while it works on a hole.
class HelperInventory : public engine::Component {
public:
    // The equipment for holes, a child object. Set by the template.
    engine::Ref<engine::GameObject> _package;

    // Shows the equipment for a hole; any other type changes nothing.
    void Setup(ECellObjectType type);
    // Hides the equipment.
    void Disable();

protected:
    void OnCreate() override;
};

} // namespace prison
