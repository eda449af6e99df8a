/*
 * Turns a door about its hinge, one physics step at a time. The world calls Advance, which takes a
 * push direction from the overlapping characters or else lets the spring act, and later
 * RaiseAngleChanged, once the trigger moments are out. The angle is the real state; the transform
 * is derived from it in Apply.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HingeJoint::OnCreate() {
    _baseRotation = transform().localRotation();
    // std::clamp needs its limits in order, here and in Advance, so code that changes them later
    // must keep minAngle <= maxAngle.
    if (minAngle > maxAngle) {
        Log::Warning(LogTag::Physics,
                     "HingeJoint on '" + gameObject().name() + "' has minAngle above maxAngle; swapped");
        std::swap(minAngle, maxAngle);
    }
    _angle = std::clamp(restAngle, minAngle, maxAngle);
    Apply();
}

void HingeJoint::OnEnabled() {
    if (!doorVolume) {
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) {
            if (c->isTrigger) {
                doorVolume = Ref<Collider>(c);
                break;
            }
        }
    }
    if (!doorVolume && !_warnedNoVolume) {
        _warnedNoVolume = true;
        Log::Warning(LogTag::Physics,
                     "HingeJoint on '" + gameObject().name() +
                         "' has no trigger collider for characters to push; it only springs back to rest");
    }
    _world = &engine().System<PhysicsWorld>();
    _world->Register(*this);
}

void HingeJoint::OnDisabled() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
    // Angle and velocity are kept, so a door enabled again goes on from where it stopped.
    _pushed = false;
}

void HingeJoint::OnDestroyed() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
    _world = nullptr;
}

int HingeJoint::PushDirection(PhysicsWorld& world) const {
    const Collider* volume = doorVolume.Get();
    if (volume == nullptr || !volume->isActiveAndEnabled()) {
        return 0;
    }
    const glm::vec3 pivot = transform().position();
    const float axisLength = glm::length(axis);
    if (axisLength < 1e-6f) {
        return 0;
    }
    const glm::vec3 a = transform().rotation() * (axis / axisLength);
    glm::vec3 lever = volume->worldShape().centre - pivot;
    lever -= a * glm::dot(lever, a);
    // Turning by a positive angle moves the leaf along `swing`.
    const glm::vec3 swing = glm::cross(a, lever);
    // A volume centred on the hinge line has no side to push from.
    if (glm::dot(swing, swing) < 1e-10f) {
        return 0;
    }
    int push = 0;
    world.ForEachOverlap(*volume, [&](Collider& other) {
        if (other.role() != ColliderRole::Character) {
            return;
        }
        // With the axis up and the leaf along +X, swing points to -Z. A character at +Z gets a
        // negative side and adds +1, which turns the leaf to -Z, away from it.
        const float side = glm::dot(swing, other.worldShape().centre - pivot);
        // The leaf moves away from the character's side.
        push += side > 0.0f ? -1 : (side < 0.0f ? 1 : 0);
    });
    // Only the sign counts: two characters against one push at normal speed, and equal numbers
    // cancel out, leaving the door to the spring.
    return (push > 0) - (push < 0);
}

void HingeJoint::Advance(float deltaSeconds, PhysicsWorld& world) {
    const float before = _angle;
    const int push = PushDirection(world);
    _pushed = push != 0;
    if (_pushed) {
        _velocity = static_cast<float>(push) * std::abs(pushSpeed);
    } else {
        const float target = std::clamp(restAngle, minAngle, maxAngle);
        // Velocity is updated before the angle. At 90 degrees with rest 0, spring 25, no velocity
        // and a 0.02 s step, it becomes -45 and the angle 89.1.
        _velocity += (-spring * (_angle - target) - damping * _velocity) * deltaSeconds;
    }
    _angle += _velocity * deltaSeconds;
    if (_angle > maxAngle) {
        _angle = maxAngle;
        // At a stop only velocity that leads away from it survives.
        _velocity = std::min(_velocity, 0.0f);
    } else if (_angle < minAngle) {
        _angle = minAngle;
        _velocity = std::max(_velocity, 0.0f);
    }
    if (std::abs(_angle - before) > 1e-4f) {
        _moved = true;
        Apply();
    }
}

void HingeJoint::RaiseAngleChanged() {
    if (_moved) {
        _moved = false;
        angleChanged.Raise(_angle);
    }
}

void HingeJoint::Apply() {
    const float axisLength = glm::length(axis);
    if (axisLength < 1e-6f) {
        return;
    }
    // Built from the creation pose each time, so rounding errors do not add up over many steps.
    transform().SetLocalRotation(_baseRotation * glm::angleAxis(glm::radians(_angle), axis / axisLength));
}

} // namespace engine
