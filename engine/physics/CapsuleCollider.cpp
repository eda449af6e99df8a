/*
 * Builds a world capsule whose segment follows the object's own Y axis, reading negative sizes as
 * zero.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Shape CapsuleCollider::ComputeWorldShape() const {
    const glm::vec3 s = WorldScale();
    const float r = std::max(radius, 0.0f) * std::max(s.x, s.z);
    // The caps count towards the height: height 2 and radius 0.5 at scale 1 leave 0.5, and a too
    // short capsule clamps to 0.
    const float halfSegment = std::max(0.0f, 0.5f * std::max(height, 0.0f) * s.y - r);
    const glm::vec3 mid = transform().TransformPoint(centre);
    const glm::vec3 axis = WorldAxes()[1];
    return Shape::Capsule(mid - axis * halfSegment, mid + axis * halfSegment, r);
}

std::string CapsuleCollider::DescribeBadSize() const {
    return (radius < 0 || height < 0) ? "CapsuleCollider has a negative radius or height, used as zero" : "";
}

} // namespace engine
