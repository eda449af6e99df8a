#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prison {

// Base of every character's animator controller: finds the character's animator among the
// object's children at creation and sets its "MoveState".
class CharacterAnimatorController : public engine::Component {
public:
    engine::Animator* animator() const { return _animator.Get(); }

protected:
    // Subclasses call this first, then do their own.
    void OnCreate() override;
    // Sets the float "MoveState" to `moveSpeed`; nothing without an animator.
    void UpdateMoveState(float moveSpeed);

    engine::Ref<engine::Animator> _animator;
};

} // namespace prison
