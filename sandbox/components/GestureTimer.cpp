/*
 * A routine, restarted on each enable, goes round the trigger list and sets one trigger per
 * interval, while animation events are counted separately.
 */
#include "sandbox/components/GestureTimer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sandbox {

void GestureTimer::OnEnabled() {
    // Drops an earlier Perform, so two loops never set triggers side by side.
    StopAllRoutines();
    if (_triggers.empty() || gameObject().GetComponent<engine::Animator>() == nullptr) {
        engine::Log::Warning("Gesture timer on '" + gameObject().name() +
                             "': needs triggers and an Animator");
        return;
    }
    StartRoutine(Perform());
}

void GestureTimer::OnAnimationEvent(std::string_view) {
    ++_ends;
}

engine::Routine GestureTimer::Perform() {
    co_await engine::WaitForSeconds{_firstDelay};
    // The modulo relies on the non-empty list checked in OnEnabled; three triggers give 0, 1, 2,
    // 0.
    for (std::size_t i = 0;; i = (i + 1) % _triggers.size()) {
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger(_triggers[i]);
            ++_gestures;
        }
        co_await engine::WaitForSeconds{_interval};
    }
}

} // namespace sandbox
