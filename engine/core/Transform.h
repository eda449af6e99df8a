#pragma once

#include <cstddef>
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
    void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
    void SetLocalRotation(const glm::quat& r) { _localRotation = glm::normalize(r); }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; }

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

private:
    GameObject* _owner;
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
