#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "game/player/CharacterAnimatorController.h"

namespace prison {

class Player;

// The player's animator parameters: "MoveState" every frame from the input, "Carrying" while the
// stack holds something, "Interacting" between the player's start and stop of work, and the
// "Threaten" trigger. The threaten clip's end calls OnThreatenEnd (an animation event).
class PlayerAnimatorController : public CharacterAnimatorController, public engine::AnimationEventReceiver {
public:
    void Threaten();
    // Hides the police stick again.
    void OnThreatenEnd();
    void OnAnimationEvent(std::string_view handlerName) override;

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    void UpdateCarrying();
    void SetInteractingOn();
    void SetInteractingOff();

    engine::Ref<Player> _player;
};

} // namespace prison
