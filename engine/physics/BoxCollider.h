#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around `centre` (local), `size` metres along the local axes; it turns with the
// transform's rotation (axis-aligned while the object is unrotated).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& centreLocal, const glm::vec3& sizeMetres)
        : centre(centreLocal), size(sizeMetres) {}

    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};

protected:
    Shape ComputeWorldShape() const override;
    std::string DescribeBadSize() const override;
};

} // namespace engine
