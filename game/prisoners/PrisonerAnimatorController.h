#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "game/player/CharacterAnimatorController.h"

namespace prison {

class PrisonerInventory;

// The prisoner's animator parameters: handcuffs, crying, sleeping, breaking, victory, carrying
// and the walking speed as "MoveState".
class PrisonerAnimatorController : public CharacterAnimatorController, public engine::AnimationEventReceiver {
public:
    void Handcuffs(bool v);
    // Drops the handcuffs pose and fires "Crying"; the clip's end calls OnCryingEnd.
    void Crying();
    void OnCryingEnd();
    // The breaking pose; the handcuffs pose is its opposite.
    void Broke(bool v);
    void Laying(bool v);
    void Victory();
    // "Carrying" while the inventory holds the overalls.
    void CheckCarryingState();
    void OnAnimationEvent(std::string_view handlerName) override;

    // The move state of this frame: the agent's speed over its top speed, 0 … 1.
    float MoveState() const;

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<PrisonerInventory> _inventory;
    engine::Ref<engine::NavAgent> _agent;
};

} // namespace prison
