#pragma once
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "game/player/CharacterAnimatorController.h"

namespace prison {

// The escort's animator: "MoveState" from the agent's speed, and the pointing gesture at the
// cell door.
class SequrityAnimatorController : public CharacterAnimatorController {
public:
    // Fires "Pointing".
    void Pointing();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::NavAgent> _agent;
};

} // namespace prison
