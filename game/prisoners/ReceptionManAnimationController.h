#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prison {

// The worker figure of the reception and the counters: types while it works and points when a
// cycle is done.
class ReceptionManAnimationController : public engine::Component {
public:
    // Fires "LeftHandPointing".
    void Pointing();
    // Sets "Typing".
    void Typing(bool v);

    engine::Animator* animator() const { return _animator.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};

} // namespace prison
