/*
 * Sets a virtual camera's field of view from the main camera's aspect, on enabling and on each
 * frame, and leaves it alone while either camera is missing.
 */
#include "game/presentation/CameraLens.h"

#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/glm.hpp>

namespace prison {

float CameraLens::FieldOfViewFor(float aspect) const {
    // Negated comparisons send a NaN aspect to the landscape value as well.
    if (!(aspect < 1.0f) || !(aspect > 0.0f)) {
        return landscapeVerticalDegrees;
    }
    // At aspect 0.75, 34 degrees across becomes about 44.4 degrees vertically.
    const float halfHorizontal = glm::radians(portraitHorizontalDegrees * 0.5f);
    return glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
}

void CameraLens::OnEnabled() {
    Apply();
}

void CameraLens::OnFrame() {
    Apply();
}

void CameraLens::Apply() {
    engine::VirtualCamera* view = _view.Get();
    const engine::Camera* camera = engine::Camera::Main(engine());
    if (view != nullptr && camera != nullptr) {
        view->SetFieldOfView(FieldOfViewFor(camera->aspect()));
    }
}

} // namespace prison
