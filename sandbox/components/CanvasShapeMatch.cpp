/*
 * Chooses the canvas's scaling side from the current screen size, on creation and every frame.
 */
#include "sandbox/components/CanvasShapeMatch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace sandbox {

void CanvasShapeMatch::Match() {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    const glm::vec2 screen = canvas->screenSize();
    // A square screen counts as portrait and gives 0.
    const float match = screen.x > screen.y ? 1.0f : 0.0f;
    if (canvas->matchWidthOrHeight() != match) {
        canvas->SetMatchWidthOrHeight(match);
    }
}

} // namespace sandbox
