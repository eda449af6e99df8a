#pragma once

#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "game/cells/ECellObjectType.h"
#include "game/player/CharacterAnimatorController.h"

namespace prison {

// The animator of helpers and porters: "MoveState" from the agent's speed each frame, the repair
// pose ("InteractingType", "Interacting") and the carrying pose ("Carrying").
class HelperAnimatorController : public CharacterAnimatorController {
public:
    // Sets the int "InteractingType" to `type`, then the bool "Interacting" to `state`.
    void SetInteractingState(bool state, ECellObjectType type);
    // Sets the bool "Carrying".
    void SetCarryingState(bool state);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::NavAgent> _agent;
};

} // namespace prison
