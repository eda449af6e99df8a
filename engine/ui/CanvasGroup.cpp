/*
 * Stores per-group alpha, interactable and raycast settings and combines those of an object and
 * its ancestors into one effective state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    WARDEN_FAIL_IF(!std::isfinite(alpha), Warning, UI,
                   "CanvasGroup '" + gameObject().name() +
                       "': alpha is not a number; kept the previous value");
    // Keeping each alpha within 0 to 1 means a nested group can only fade its content further,
    // never undo an ancestor's fade.
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    _blocksRaycasts = blocks;
    UiChanges::Mark();
}

void CanvasGroup::OnEnabled() {
    // Only enabled groups count in EffectiveGroupState, so switching one on or off can change
    // raycast results just as the setter does.
    UiChanges::Mark();
}

void CanvasGroup::OnDisabled() {
    UiChanges::Mark();
}

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState state;
    // The walk starts at the object itself, so its own group counts too, and ends at the root.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group != nullptr && group->enabled()) {
                // Alphas multiply, so two nested groups at 0.5 scale it by 0.25, while a single
                // false in either flag holds for everything below it.
                state.alpha *= group->alpha();
                state.interactable = state.interactable && group->interactable();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        }
    }
    return state;
}

} // namespace engine
