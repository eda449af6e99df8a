#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// Where the last Move touched something.
struct MoveContacts {
    bool sides = false; // a wall or a slope too steep to walk
    bool above = false; // a ceiling
    bool below = false; // walkable ground
    bool any() const { return sides || above || below; }
};

// Moves a character by requested offsets, sliding along static colliders (boxes, turned boxes,
// ramps, spheres and capsules), never through them. An upright capsule: `height` metres tall
// including the caps, around `centre` (local, from the object's origin at the feet by default).
// The capsule ignores the transform's scale and stays upright whatever the rotation (the centre
// offset turns with it). Character colliders (agents' bodies, other controllers) and triggers are
// no obstacles to it.
//
// Gravity is the caller's: add a downward pull to the offset every frame; the ground stops it and
// isGrounded() reports it. Slopes up to `slopeLimit` degrees are walked at full horizontal speed,
// steeper ones block like walls; ledges up to `stepOffset` metres high (an edge of a face one can
// stand on) are stepped onto while grounded.
// While grounded and not moving up, it follows the ground down slopes and steps instead of hopping.
// The controller keeps `skinWidth` metres between itself and what it touches.
// It is also a character collider: it enters triggers and pushes hinged doors.
// Disabled (or its object inactive), Move does nothing.
class CharacterController final : public Collider {
public:
    CharacterController() { isCharacter = true; }

    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 centre{0.0f, 1.0f, 0.0f};
    float skinWidth = 0.02f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;

    // Moves by `offset` metres (world space) and updates the transform's world position.
    MoveContacts Move(const glm::vec3& offset);
    // Walkable ground is under the capsule where the last Move ended.
    bool isGrounded() const { return _grounded && isActiveAndEnabled(); }
    MoveContacts lastContacts() const { return _flags; }

    ColliderRole role() const override { return ColliderRole::Character; }

protected:
    Shape ComputeWorldShape() const override;
    std::string DescribeBadSize() const override;

private:
    struct Probe {
        glm::vec3 position;
        MoveContacts flags;
    };
    Probe Slide(const glm::vec3& from, const glm::vec3& motion) const;
    void Resolve(Probe& probe) const;
    bool IsStepEdge(const glm::vec3& coreBottom, const Contact& contact, const Shape& shape) const;

    // Per move: capsule core ends relative to the feet, the radius kept clear, and the obstacles.
    glm::vec3 _coreBottom{0.0f};
    glm::vec3 _coreTop{0.0f};
    float _clearRadius = 0.0f;
    float _walkableCos = 0.0f;
    float _stepHeight = 0.0f;
    bool _canStep = false;
    std::vector<Shape> _obstacles;
    MoveContacts _flags;
    bool _grounded = false;
};

} // namespace engine
