#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class PhysicsWorld;

// A door on a hinge: turns its object about `axis` (local, through the object's origin) by an
// angle in degrees, within [minAngle, maxAngle]. Character colliders overlapping the door volume
// (a trigger that turns with the door, usually on a child) push it open, away from their side,
// at `pushSpeed`; left alone, a damped spring brings it back to `restAngle`. Advanced by the
// physics world each fixed step after the overlaps are found, so it is deterministic.
class HingeJoint : public Component {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float minAngle = -90.0f;
    float maxAngle = 90.0f;
    float restAngle = 0.0f;
    // Degrees per second while pushed.
    float pushSpeed = 180.0f;
    // Spring back to rest: stiffness in 1/s², damping in 1/s (critical damping is 2*sqrt(spring)).
    float spring = 25.0f;
    float damping = 10.0f;
    // The trigger that characters push; unset: the first trigger collider on this object or below.
    Ref<Collider> doorVolume;

    // Current angle in degrees from the rest pose the object had when created.
    float angle() const { return _angle; }
    // Degrees per second.
    float angularVelocity() const { return _velocity; }
    // A character pushed the door at the last step.
    bool isPushed() const { return _pushed; }
    // Raised after a physics step that changed the angle, after the trigger moments, with the angle.
    Event<float> angleChanged;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;
    void Advance(float deltaSeconds, PhysicsWorld& world);
    void RaiseAngleChanged();
    int PushDirection(PhysicsWorld& world) const;
    void Apply();

    PhysicsWorld* _world = nullptr;
    glm::quat _baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _angle = 0.0f;
    float _velocity = 0.0f;
    bool _pushed = false;
    bool _moved = false;
    bool _warnedNoVolume = false;
};

} // namespace engine
