/*
 * Computes world-space values from the local position, rotation and scale each Transform stores.
 * No world value is cached: getters recurse through the parents, so their cost grows with depth.
 * The hierarchy itself lives in GameObject, which the parent and child methods query. World
 * setters convert into the parent's space and store a local value, and change stamps let a reader
 * detect that a pose may have moved.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = _owner->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return _owner->childCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return _owner->GetChild(index).transform();
}

void Transform::MarkChanged() {
    _changeStamp = _owner->engine().NextTransformStamp();
}

// An ancestor's move shifts this transform without touching its own stamp, so the whole chain
// counts: own 5 and parent 9 give 9. This relies on later stamps being larger.
std::uint64_t Transform::hierarchyChangeStamp() const {
    std::uint64_t newest = _changeStamp;
    for (const GameObject* o = _owner->parent(); o != nullptr; o = o->parent()) {
        newest = std::max(newest, o->transform()._changeStamp);
    }
    return newest;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    _owner->SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    // The local position is already in the parent's space, so the parent's transform applies, not
    // this one's.
    return p != nullptr ? p->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? glm::normalize(p->rotation() * _localRotation) : _localRotation;
}

// Multiplies per axis: parent (2, 1, 1) and local (1, 3, 1) give (2, 3, 1). Skew from a rotated
// child under uneven scale cannot be expressed this way.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* p = parent();
    // World is parent * local, so local is inverse(parent) * world.
    SetRotationValue(
        glm::normalize(p != nullptr ? glm::inverse(p->rotation()) * worldRotation : worldRotation));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // The order does not matter: each conversion depends on the parent alone.
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetRotationValue(EulerToQuat(degrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    // Compares squared length, so targets nearer than about 1e-6 units leave the rotation alone;
    // normalizing a zero direction would give NaN.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(LookRotation(direction, worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Read right to left: scale, then rotate, then translate. TransformPoint must keep the same
    // order.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    // With no rotation, scale 2 and position x = 10, a local x of 3 becomes 16.
    glm::vec3 inParent = _localPosition + _localRotation * (_localScale * localPoint);
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    const Transform* p = parent();
    // The outermost parent is undone first, the reverse of TransformPoint; then this level removes
    // its translation, rotation and scale.
    glm::vec3 inParent = p != nullptr ? p->InverseTransformPoint(worldPoint) : worldPoint;
    glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    // A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
    return glm::vec3(_localScale.x != 0 ? unrotated.x / _localScale.x : 0.0f,
                     _localScale.y != 0 ? unrotated.y / _localScale.y : 0.0f,
                     _localScale.z != 0 ? unrotated.z / _localScale.z : 0.0f);
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    // Scale is ignored, so the vector keeps its length.
    return glm::inverse(rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& localVector) const {
    // As in TransformPoint but without the position: offsets are scaled and turned, not moved.
    glm::vec3 inParent = _localRotation * (_localScale * localVector);
    const Transform* p = parent();
    return p != nullptr ? p->TransformVector(inParent) : inParent;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = up;
    // A forward parallel to up has no defined roll: pick another up.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) {
        // Z serves unless the forward is itself close to Z, then X does. Looking straight up along
        // Y with Y as up therefore uses Z.
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    // Turns local +Z onto the forward direction, in the left-handed convention.
    return glm::normalize(glm::quatLookAtLH(f, u));
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, Z turns first, then X, then Y. QuatToEuler undoes exactly this order,
    // so the two must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z; angles wrapped into [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first: m[2] is the rotated Z axis, and its y component is -sin(x).
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = glm::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, Y and Z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float degrees) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270.
        float w = std::fmod(degrees, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    return glm::vec3(wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z)));
}

} // namespace engine
