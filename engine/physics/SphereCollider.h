#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `centre` (local); the radius grows with the largest scale axis.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const glm::vec3& centreLocal, float radiusMetres)
        : centre(centreLocal), radius(radiusMetres) {}

    glm::vec3 centre{0.0f};
    float radius = 0.5f;

protected:
    Shape ComputeWorldShape() const override;
    std::string DescribeBadSize() const override;
};

} // namespace engine
