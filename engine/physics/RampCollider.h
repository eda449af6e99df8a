#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A walkable slope between two floors (ramps, stairs): a box `width` (local X) by `rise` (local Y)
// by `length` (local Z) around `centre` (local), whose top face climbs along local +Z from the
// bottom-front edge to the top-back edge. Turn the object to point the climb.
class RampCollider final : public Collider {
public:
    RampCollider() = default;
    RampCollider(const glm::vec3& centreLocal, float lengthMetres, float widthMetres, float riseMetres)
        : centre(centreLocal), length(lengthMetres), width(widthMetres), rise(riseMetres) {}

    glm::vec3 centre{0.0f};
    float length = 4.0f;
    float width = 2.0f;
    float rise = 1.0f;

    // Angle of the slope above the horizontal, in degrees (unscaled).
    float slopeDegrees() const;

protected:
    Shape ComputeWorldShape() const override;
    std::string DescribeBadSize() const override;
};

} // namespace engine
