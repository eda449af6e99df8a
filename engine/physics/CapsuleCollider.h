#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the local Y axis around `centre` (local): `height` is the full
// length including both caps (a height below twice the radius makes a sphere).
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const glm::vec3& centreLocal, float radiusMetres, float heightMetres)
        : centre(centreLocal), radius(radiusMetres), height(heightMetres) {}

    glm::vec3 centre{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

protected:
    Shape ComputeWorldShape() const override;
    std::string DescribeBadSize() const override;
};

} // namespace engine
