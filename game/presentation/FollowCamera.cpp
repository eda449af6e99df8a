/*
 * Ties the scene's virtual camera to the player once the container calls Construct, then refits
 * its lens to the main camera's aspect on every frame, so a rotated or resized screen is picked
 * up.
 */
#include "game/presentation/FollowCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/player/Player.h"

#include <cmath>
#include <glm/glm.hpp>

namespace prison {

void FollowCamera::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &FollowCamera::Construct);
}

void FollowCamera::Construct(Player& player) {
    if (engine::VirtualCamera* view = _view.Get()) {
        view->SetFollow(&player.gameObject());
        view->SetLookAt(&player.gameObject());
    }
}

// Below square, the vertical angle is derived from a fixed horizontal half angle: at aspect
// 0.5625, tan(17°) / 0.5625 is about 0.544, which gives roughly 57 degrees.
float FollowCamera::FieldOfViewFor(float aspect) {
    if (aspect >= 1.0f) {
        return 50.0f;
    }
    const float halfHorizontal = glm::radians(17.0f);
    return glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
}

void FollowCamera::OnFrame() {
    engine::VirtualCamera* view = _view.Get();
    const engine::Camera* camera = engine::Camera::Main(engine());
    if (view != nullptr && camera != nullptr) {
        view->SetFieldOfView(FieldOfViewFor(camera->aspect()));
    }
}

} // namespace prison
