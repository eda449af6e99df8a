/*
 * Projects the target point through the main camera and places the element at the same fraction of
 * the canvas. If something it needs is missing, the element stays as it was.
 */
#include "sandbox/components/ScreenAnchor.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace sandbox {

void ScreenAnchor::OnLateFrame() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::GameObject* target = _target.Get();
    const engine::Camera* camera = engine::Camera::Main(engine());
    const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (rect == nullptr || target == nullptr || camera == nullptr || canvas == nullptr) {
        return;
    }
    // A viewport point of (0.5, 0.25) on an 800 by 600 canvas lands at (400, 150).
    const glm::vec3 viewport = camera->WorldToViewportPoint(target->transform().position() + _offset);
    if (viewport.z <= 0) {
        // Scaling leaves the object active, so a later tick can show it again.
        rect->SetLocalScale(glm::vec2(0.0f));
        return;
    }
    rect->SetLocalScale(glm::vec2(1.0f));
    // Viewport 0..1 covers the whole canvas, whatever the camera's and the screen's pixel sizes.
    rect->SetAnchoredPosition(glm::vec2(viewport.x, viewport.y) * canvas->sizeInUnits());
}

} // namespace sandbox
