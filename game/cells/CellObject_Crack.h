#pragma once
#include "engine/core/Object.h"
#include "game/cells/CellObjectBase.h"

#include <glm/glm.hpp>

namespace engine {
class DecalProjector;
}

namespace prison {

// A crack in the wall, drawn as a decal that shrinks away while it is repaired.
class CellObject_Crack : public CellObjectBase {
public:
    CellObject_Crack() { _fixSpeed = 1.0f; }

    engine::Ref<engine::DecalProjector> _crackDecal;

    // The decal's drawn size (width, height, depth); a zero width hides the decal.
    glm::vec3 CrackSize() const { return _crackSize; }

protected:
    void UpdateStateView() override;
    void InteractionProcess() override;

private:
    void SetCrackSize(const glm::vec3& size);

    glm::vec3 _crackSize{0.0f, 0.0f, 0.05f};
};

} // namespace prison
