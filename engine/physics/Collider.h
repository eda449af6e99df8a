#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

#include <cstdint>
#include <string>

namespace engine {

class PhysicsWorld;

// What a collider is to the physics world.
// Static: walls, floors, obstacles, ramps; the character controller collides with these.
// Character: bodies of moving characters (the controller, agents' capsules); they enter triggers.
// Trigger: volumes that report enter / stay / exit with static and character colliders.
enum class ColliderRole : std::uint8_t { Static, Character, Trigger };

// Roles a query looks at.
enum class ColliderMask : std::uint8_t { Static = 1, Character = 2, Trigger = 4, Solid = 3, All = 7 };

inline ColliderMask operator|(ColliderMask a, ColliderMask b) {
    return static_cast<ColliderMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool Includes(ColliderMask mask, ColliderRole role) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(role)) & 1u) != 0;
}

// Base of every collider. The shape follows the object's transform (position, rotation, scale)
// and is read again at every physics step, so moving the object moves the collider.
// A collider takes part only while it is enabled and its object is active: it registers with the
// engine's PhysicsWorld when enabled and leaves it when disabled or destroyed.
//
// Trigger moments, raised on the components of both objects of a pair (trigger and other collider):
//   OnTriggerEnter on the first physics step the two overlap,
//   OnTriggerStay on every later step while they still overlap (not on the step of enter),
//   OnTriggerExit on the first step they no longer overlap, or when either side is switched off.
class Collider : public Component {
public:
    // Reports overlaps with non-trigger colliders instead of being solid. Triggers never report
    // overlaps with each other.
    bool isTrigger = false;
    // A non-trigger collider that moves with a character (an agent's body): it enters triggers,
    // character controllers pass through it and static raycasts do not hit it.
    bool isCharacter = false;

    virtual ColliderRole role() const;
    // Shape and bounds where the transform places them now.
    Shape worldShape() const { return ComputeWorldShape(); }
    Aabb worldBounds() const { return BoundsOf(ComputeWorldShape()); }

protected:
    virtual Shape ComputeWorldShape() const = 0;
    // Non-empty when a size setting is out of range (negative sizes are used as zero).
    virtual std::string DescribeBadSize() const { return {}; }

    // Registration with the physics world; final so that no collider can skip it.
    void OnEnabled() final;
    void OnDisabled() final;
    void OnDestroyed() final;

    // World rotation as a matrix (columns: the local axes in world space).
    glm::mat3 WorldAxes() const;
    glm::vec3 WorldScale() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    int _slot = -1;
};

} // namespace engine
