#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
// Axes: +X right, +Y up, +Z forward; angles in degrees where Euler angles appear.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& gameObject() const { return *_owner; }
    Transform* parent() const;
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // Re-parents the owner (null: to the scene root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p != _localPosition) {
            _localPosition = p;
            MarkChanged();
        }
    }
    void SetLocalRotation(const glm::quat& r) { SetRotationValue(glm::normalize(r)); }
    void SetLocalScale(const glm::vec3& s) {
        if (s != _localScale) {
            _localScale = s;
            MarkChanged();
        }
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns so that forward points at the target (no change when the target is here).
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    // Direction: rotation only, length kept. Vector: rotation and scale.
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const {
        return rotation() * localDirection;
    }
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    glm::vec3 TransformVector(const glm::vec3& localVector) const;

    // When this transform last changed (its local values or its parent), on its engine's clock
    // (Engine::transformClock), which grows with every change: a setter that writes the value
    // already there changes nothing. Caches of world values compare it to skip what did not move.
    std::uint64_t changeStamp() const { return _changeStamp; }
    // The newest change stamp of this transform and its ancestors: its world values are the same
    // as at a moment when the clock read at least this.
    std::uint64_t hierarchyChangeStamp() const;
    // Records a change (the setters and re-parenting call it).
    void MarkChanged();

private:
    void SetRotationValue(const glm::quat& normalised) {
        if (normalised != _localRotation) {
            _localRotation = normalised;
            MarkChanged();
        }
    }

    GameObject* _owner;
    std::uint64_t _changeStamp = 0;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

// Rotation that points +Z along `forward` with +Y as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Euler angles in degrees (applied Z, then X, then Y) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

} // namespace engine
