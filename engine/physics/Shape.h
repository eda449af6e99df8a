#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// A world-space axis-aligned box. Touching boxes do not overlap.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    bool isFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
};

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box, Ramp };

// A collider's shape placed in the world. Spheres and capsules are a core (a point or a segment)
// grown by a radius; boxes and ramps are solids with an orientation. A ramp is its box cut by the
// plane through the box centre that rises along the local +Z: its top face climbs from the
// bottom-front edge (local -Z) to the top-back edge (local +Z).
struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 centre{0.0f};
    // Box and ramp: the local x, y, z axes in world space (columns) and the half sizes along them.
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    bool axisAligned = true;
    // Sphere and capsule: the core (both ends are the centre for a sphere) and the radius.
    glm::vec3 segmentA{0.0f};
    glm::vec3 segmentB{0.0f};
    float radius = 0.0f;

    static Shape Sphere(const glm::vec3& centre, float radius);
    static Shape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static Shape Box(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents);
    static Shape Ramp(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents);

    bool isRound() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
};

Aabb BoundsOf(const Shape& shape);

// True when the solids share volume (touching is not overlapping).
bool ShapesOverlap(const Shape& a, const Shape& b);

// Point of the solid nearest to `point` (the point itself when inside).
glm::vec3 ClosestPointOnShape(const Shape& shape, const glm::vec3& point);

// Penetration of a capsule (segment a-b grown by `radius`) into a shape: the normal points from
// the shape towards the capsule; moving the capsule by normal * depth separates them.
struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    // The shape's surface point nearest to the capsule's core.
    glm::vec3 point{0.0f};
};
// False when the capsule does not reach into the shape.
bool CapsuleContact(const glm::vec3& a, const glm::vec3& b, float radius, const Shape& shape, Contact& out);

// True when `point` lies on a face of a box or ramp whose outward normal has a y of at least
// `minUp` (a face one could stand on). Always false for spheres and capsules.
bool IsOnFaceFacingUp(const Shape& shape, const glm::vec3& point, float minUp);

// First hit of a ray with a shape's surface; a ray starting inside the shape does not hit it.
struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
bool RaycastShape(const Shape& shape, const glm::vec3& origin, const glm::vec3& unitDirection,
                  float maxDistance, ShapeRayHit& out);

// Closest points of two segments (Ericson's method); returns the squared distance.
float ClosestPointsSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, float& s, float& t);

} // namespace engine
