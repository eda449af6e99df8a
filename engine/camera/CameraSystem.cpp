/*
 * Keeps plain pointers to the enabled cameras of both kinds and answers which one counts. It owns
 * none of them: the components add themselves when enabled and take themselves out when disabled.
 * Both choices are searched for on each call, so a changed main flag or priority takes effect
 * without telling the system.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace engine {

Camera* CameraSystem::mainCamera() const {
    for (Camera* c : _cameras) {
        if (c->isMain()) {
            return c;
        }
    }
    return _cameras.empty() ? nullptr : _cameras.front();
}

VirtualCamera* CameraSystem::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : _virtualCameras) {
        // Of two cameras with priority 10, activated 3rd and 5th, the 5th wins.
        if (best == nullptr || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder())) {
            best = v;
        }
    }
    return best;
}

void CameraSystem::Add(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) {
        _cameras.push_back(&camera);
    }
}

void CameraSystem::Remove(Camera& camera) {
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &camera), _cameras.end());
}

void CameraSystem::Add(VirtualCamera& camera) {
    // Stamped before the duplicate test, so adding a listed camera again renews its order without
    // a second entry. The first stamp is 1; 0 means never activated.
    camera._activationOrder = ++_activations;
    if (std::find(_virtualCameras.begin(), _virtualCameras.end(), &camera) == _virtualCameras.end()) {
        _virtualCameras.push_back(&camera);
    }
}

void CameraSystem::Remove(VirtualCamera& camera) {
    _virtualCameras.erase(std::remove(_virtualCameras.begin(), _virtualCameras.end(), &camera),
                          _virtualCameras.end());
}

} // namespace engine
