/*
 * Sets a virtual camera's field of view and look-at offset from the main camera's aspect, on
 * enabling and again on each frame.
 */
#include "game/presentation/CameraFraming.h"

#include "engine/camera/Camera.h"

#include <cmath>

namespace prison {

namespace {
bool IsPortrait(float aspect) {
    // Zero, negative and NaN aspects count as landscape, which keeps them out of the division
    // below; so does a square screen.
    return aspect > 0.0f && aspect < 1.0f;
}
} // namespace

float CameraFraming::FieldOfViewFor(float aspect) const {
    if (!IsPortrait(aspect)) {
        return landscapeVerticalDegrees;
    }
    // Half angles, because the tangent relates to half the screen: 34 degrees at aspect 0.5 gives
    // atan(0.306 / 0.5) = 31.4, doubled to about 62.9.
    const float halfHorizontal = glm::radians(portraitHorizontalDegrees * 0.5f);
    return glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
}

glm::vec3 CameraFraming::LookAtOffsetFor(float aspect) const {
    return IsPortrait(aspect) ? portraitLookAtOffset : landscapeLookAtOffset;
}

void CameraFraming::OnEnabled() {
    Apply();
}

void CameraFraming::OnFrame() {
    Apply();
}

void CameraFraming::Apply() {
    engine::VirtualCamera* view = _view.Get();
    const engine::Camera* camera = engine::Camera::Main(engine());
    if (view != nullptr && camera != nullptr) {
        view->SetFieldOfView(FieldOfViewFor(camera->aspect()));
        view->SetLookAtOffset(LookAtOffsetFor(camera->aspect()));
    }
}

} // namespace prison
