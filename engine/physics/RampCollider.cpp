/*
 * Turns a ramp's size and transform into the world shape used by the physics code, with negative
 * sizes read as zero.
 */
#include "engine/physics/RampCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

float RampCollider::slopeDegrees() const {
    // The default ramp, rise 1 over length 4, gives atan2(1, 4), about 14 degrees; width plays no
    // part.
    return glm::degrees(std::atan2(std::max(rise, 0.0f), std::max(length, 0.0f)));
}

Shape RampCollider::ComputeWorldShape() const {
    const glm::vec3 half = 0.5f * glm::max(glm::vec3(width, rise, length), glm::vec3(0.0f)) * WorldScale();
    return Shape::Ramp(transform().TransformPoint(centre), WorldAxes(), half);
}

std::string RampCollider::DescribeBadSize() const {
    return (length < 0 || width < 0 || rise < 0)
               ? "RampCollider has a negative length, width or rise, used as zero"
               : "";
}

} // namespace engine
