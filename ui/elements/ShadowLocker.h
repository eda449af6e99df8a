#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class Shadow;
class Transform;
} // namespace engine

namespace Driftwood::UI {

// Keeps a drop shadow falling the same way on screen while its element (or a tracked object)
// rotates: each frame the shadow offset is turned back by the rotation made since creation.
class ShadowLocker : public engine::Component {
public:
    // Use `distance` (canvas units) instead of the shadow's own distance as set in the scene.
    void SetOverrideEffectDistance(bool overrideDistance, glm::vec2 distance = {3, -5}) {
        _overrideEffectDistance = overrideDistance;
        _effectDistance = distance;
    }
    // Follow the rotation of `tracked` instead of the element's own (null: the element's own).
    void SetTrackedObject(engine::Transform* tracked);
    void SetUseLocalRotation(bool useLocalRotation) { _useLocalRotation = useLocalRotation; }
    // Extra rotation (Euler degrees) applied after the tracked rotation.
    void SetRotationOffset(glm::vec3 degrees) { _rotationOffset = degrees; }

    glm::quat StartRotation() const { return _startRotation; }
    glm::vec2 CachedEffectDistance() const { return _cachedEffectDistance; }

protected:
    void OnCreate() override;
    // After the frame's tweens, so a rotation animated this frame is matched in the same frame.
    void OnLateFrame() override;

private:
    glm::quat TrackedRotation() const;

    engine::Ref<engine::Shadow> _shadow;
    bool _overrideEffectDistance = false;
    glm::vec2 _effectDistance{3, -5};
    bool _overrideTrackedObject = false;
    engine::Ref<engine::GameObject> _trackedObject;
    bool _useLocalRotation = false;
    glm::vec3 _rotationOffset{0, 0, 0};
    glm::quat _startRotation{1, 0, 0, 0};
    glm::vec2 _cachedEffectDistance{0, 0};
};

} // namespace Driftwood::UI
