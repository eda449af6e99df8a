/*
 * Turns the local sphere into a world one: the centre takes the full transform, while a negative
 * radius counts as zero before scaling.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Shape SphereCollider::ComputeWorldShape() const {
    const glm::vec3 s = WorldScale();
    return Shape::Sphere(transform().TransformPoint(centre),
                         std::max(radius, 0.0f) * std::max({s.x, s.y, s.z}));
}

std::string SphereCollider::DescribeBadSize() const {
    return radius < 0 ? "SphereCollider has a negative radius, used as zero" : "";
}

} // namespace engine
