#include "game/cells/CellObject_Crack.h"

#include "engine/render/DecalProjector.h"

#include <algorithm>

namespace prison {

namespace {

constexpr float kDepth = 0.05f;

} // namespace

void CellObject_Crack::UpdateStateView() {
    const float s = State() == ECellObjectState::NeedFixing ? 1.0f : 0.0f;
    SetCrackSize(glm::vec3(s, s, kDepth));
}

void CellObject_Crack::InteractionProcess() {
    const float s = CleanProgress() < 0.0f ? 1.0f : 1.0f - std::clamp(CleanProgress(), 0.0f, 1.0f);
    SetCrackSize(glm::vec3(s, s, kDepth));
}

void CellObject_Crack::SetCrackSize(const glm::vec3& size) {
    _crackSize = size;
    engine::DecalProjector* decal = _crackDecal.Get();
    if (decal == nullptr) {
        return;
    }
    // The decal projects along its local -Y into the wall: width x, depth y, height z. The
    // engine refuses an empty box, so a crack of no size is a switched-off decal.
    const bool visible = size.x > 0.0f && size.y > 0.0f;
    if (visible) {
        decal->SetSize(glm::vec3(size.x, size.z, size.y));
    }
    decal->SetEnabled(visible);
}

} // namespace prison
