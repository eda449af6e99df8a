#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera is and what it sees.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfViewDegrees = 60;
};

// How a virtual camera keeps to its follow target.
struct CameraFollowOffset {
    // World offset from the follow target's position.
    glm::vec3 offset{0.0f, 0.0f, 0.0f};
    // Per world axis: seconds to close 99% of a gap (exponential, independent of the frame
    // rate); 0 = rigid.
    glm::vec3 dampingSeconds{0.0f};
};

// A camera pose candidate for the CameraBrain. Enabled (and on an active object) means active;
// the brain shows the active one with the highest priority. Its pose is its object's transform,
// which UpdatePose moves after the follow target and turns towards the look-at target.
class VirtualCamera : public Component {
public:
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // Vertical, degrees; kept within 1..179 (other values are refused, logged).
    float fieldOfViewDegrees() const { return _fieldOfViewDegrees; }
    void SetFieldOfView(float degrees);

    // Null: stay where the transform is.
    GameObject* follow() const { return _follow.Get(); }
    void SetFollow(GameObject* target) { _follow = target; }
    // Null: keep the transform's rotation.
    GameObject* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(GameObject* target) { _lookAt = target; }
    CameraFollowOffset& followOffset() { return _followOffset; }
    const CameraFollowOffset& followOffset() const { return _followOffset; }
    // World offset from the look-at target's position to the point looked at (frames the target
    // off the centre of the screen).
    glm::vec3 lookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const glm::vec3& offset) { _lookAtOffset = offset; }

    CameraPose pose() const;
    // Moves and turns the object after its targets; the first update after activation snaps
    // (no damping). Called by the brain for every active virtual camera, once per update.
    void UpdatePose(float deltaSeconds);
    // Grows each time the camera becomes active: the latest activated wins priority ties.
    std::uint64_t activationOrder() const { return _activationOrder; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class CameraSystem;

    int _priority = 0;
    float _fieldOfViewDegrees = 60;
    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    CameraFollowOffset _followOffset;
    glm::vec3 _lookAtOffset{0.0f};
    bool _snapNextUpdate = true;
    std::uint64_t _activationOrder = 0;
};

} // namespace engine
