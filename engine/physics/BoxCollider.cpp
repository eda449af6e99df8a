/*
 * Turns a local box into a world-space oriented one: the centre goes through the whole transform,
 * while the half extents take only the scale, because the axes carry the rotation.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Shape BoxCollider::ComputeWorldShape() const {
    const glm::vec3 half = 0.5f * glm::max(size, glm::vec3(0.0f)) * WorldScale();
    return Shape::Box(transform().TransformPoint(centre), WorldAxes(), half);
}

std::string BoxCollider::DescribeBadSize() const {
    return (size.x < 0 || size.y < 0 || size.z < 0) ? "BoxCollider has a negative size, used as zero" : "";
}

} // namespace engine
