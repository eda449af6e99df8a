#pragma once

#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class VirtualCamera;

// The engine's registry of enabled cameras and virtual cameras, in the order they were enabled.
// It has no frame hooks: the camera brain is advanced by whoever owns the frame's camera update.
class CameraSystem : public EngineSystem {
public:
    // The first enabled camera marked main, else the first enabled camera, else null.
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<VirtualCamera*>& virtualCameras() const { return _virtualCameras; }
    // Highest priority; among equals the one activated last. Null when none is enabled.
    VirtualCamera* HighestPriority() const;

private:
    friend class Camera;
    friend class VirtualCamera;
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Stamps the camera's activation order.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    std::uint64_t _activations = 0;
};

} // namespace engine
