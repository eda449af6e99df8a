/*
 * Restarts the animations of the trigger's own object and of the listed others. It works in two
 * passes: the whole group is collected first, then each member still alive is stopped and played
 * in the collected order.
 */
#include "ui/animations/BaseAnimationTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/animations/UIAnimation.h"

namespace Driftwood::UI {

void BaseAnimationTrigger::OnTrigger() {
    // Filled completely before anything plays, so an animation that changes components or the list
    // cannot disturb the loops that read them.
    std::vector<engine::Ref<UIAnimation>> group;
    for (UIAnimation* animation : gameObject().GetComponents<UIAnimation>()) {
        group.emplace_back(animation);
    }
    const std::string prefix = "BaseAnimationTrigger on gameObject '" + gameObject().name() + "' -> ";
    // Repeated entries are not filtered: an object listed twice has its animations restarted
    // twice.
    for (const engine::Ref<engine::GameObject>& entry : _otherObjectsToTrigger) {
        engine::GameObject* other = entry.Get();
        if (other == nullptr) {
            engine::Log::Warning(prefix + "_otherObjectsToTrigger list contains null reference. Skipping.");
            continue;
        }
        // Its own animations are already in the group.
        if (other == &gameObject()) {
            engine::Log::Warning(prefix +
                                 "_otherObjectsToTrigger list contains reference to self. Skipping.");
            continue;
        }
        for (UIAnimation* animation : other->GetComponents<UIAnimation>()) {
            group.emplace_back(animation);
        }
    }
    // Held by reference: an animation's Stop or Play may destroy another one of the group.
    for (const engine::Ref<UIAnimation>& animation : group) {
        if (UIAnimation* alive = animation.Get()) {
            alive->Stop();
            alive->Play();
        }
    }
}

} // namespace Driftwood::UI
