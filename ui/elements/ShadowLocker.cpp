/*
 * Counter-rotates a shadow's offset so its direction holds while the element turns. OnCreate
 * records the original offset and the starting rotation; each late frame then derives a fresh
 * offset from those and the current rotation.
 */
#include "ui/elements/ShadowLocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Shadow.h"

namespace Driftwood::UI {

void ShadowLocker::SetTrackedObject(engine::Transform* tracked) {
    _overrideTrackedObject = tracked != nullptr;
    _trackedObject = tracked != nullptr ? &tracked->gameObject() : nullptr;
}

glm::quat ShadowLocker::TrackedRotation() const {
    const engine::GameObject* tracked = &gameObject();
    if (_overrideTrackedObject) {
        // A tracked object that is gone leaves the element's own rotation.
        if (const engine::GameObject* other = _trackedObject.Get()) {
            tracked = other;
        }
    }
    const engine::Transform& t = tracked->transform();
    const glm::quat rotation = _useLocalRotation ? t.localRotation() : t.rotation();
    return rotation * engine::EulerToQuat(_rotationOffset);
}

void ShadowLocker::OnCreate() {
    _shadow = gameObject().GetComponent<engine::Shadow>();
    if (engine::Shadow* shadow = _shadow.Get()) {
        _cachedEffectDistance = shadow->distance();
    } else {
        engine::Log::Warning("ShadowLocker on gameObject '" + gameObject().name() +
                             "' -> no Shadow on the object; nothing to lock");
    }
    // Taken once, so tracking options must be set before creation to be part of the reference
    // rotation.
    _startRotation = TrackedRotation();
}

void ShadowLocker::OnLateFrame() {
    engine::Shadow* shadow = _shadow.Get();
    if (shadow == nullptr) {
        return;
    }
    // Starts from the stored offset, not the shadow's current one, which this method overwrites;
    // otherwise the turns would add up frame after frame.
    const glm::vec2 d = _overrideEffectDistance ? _effectDistance : _cachedEffectDistance;
    // After a 90 degree turn about z from no rotation, (3, -5) becomes (-5, -3), which the
    // element's own turn brings back to (3, -5).
    const glm::vec3 turned = (_startRotation * glm::inverse(TrackedRotation())) * glm::vec3(d.x, d.y, 0);
    shadow->SetDistance({turned.x, turned.y});
}

} // namespace Driftwood::UI
