#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "game/player/CharacterAnimatorController.h"

namespace prison {

// The guardian's animator: "MoveState" from the agent's speed each frame, and the threatening
// gesture, whose clip reports its end through OnThreatenEnd (an animation event).
class GuardianAnimationController : public CharacterAnimatorController,
                                    public engine::AnimationEventReceiver {
public:
    // False from each Threaten() until the gesture has been played out.
    bool IsThreatenEnd() const { return _isThreatenEnd; }
    // Clears IsThreatenEnd and fires the trigger "Threaten".
    void Threaten();
    // Called by the end of the threaten clip.
    void OnThreatenEnd() { _isThreatenEnd = true; }
    void OnAnimationEvent(std::string_view handlerName) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::NavAgent> _agent;
    bool _isThreatenEnd = false;
};

} // namespace prison
