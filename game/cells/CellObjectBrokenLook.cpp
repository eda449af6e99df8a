/*
 * Scales the damage parts each frame from the object's state and repair progress, touching them
 * only when the scale changes.
 */
#include "game/cells/CellObjectBrokenLook.h"

#include "engine/core/GameObject.h"
#include "game/cells/CellObjectBase.h"

#include <algorithm>

namespace prison {

void CellObjectBrokenLook::OnFrame() {
    const CellObjectBase* object = _cellObject.Get();
    const bool broken = object != nullptr && object->State() == ECellObjectState::NeedFixing;
    // A broken object at progress 0.25 shows its damage at 0.75.
    const float scale = broken ? 1.0f - std::clamp(object->CleanProgress(), 0.0f, 1.0f) : 0.0f;
    // _shown starts at -1, outside the 0 to 1 range, so the first frame gets through.
    if (scale == _shown) {
        return;
    }
    _shown = scale;
    for (const engine::Ref<engine::GameObject>& part : _damage) {
        if (engine::GameObject* damage = part.Get()) {
            damage->SetActive(scale > 0.0f);
            damage->transform().SetLocalScale(glm::vec3(scale));
        }
    }
}

} // namespace prison
