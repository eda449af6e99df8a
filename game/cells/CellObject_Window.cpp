/*
 * Scales the window's parts from its state, and from the progress during a repair.
 */
#include "game/cells/CellObject_Window.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace prison {

void CellObject_Window::UpdateStateView() {
    // Only NeedFixing hides the parts; a Busy window keeps them at full size.
    ScaleParts(State() == ECellObjectState::NeedFixing ? 0.0f : 1.0f);
}

void CellObject_Window::InteractionProcess() {
    ScaleParts(std::clamp(CleanProgress(), 0.0f, 1.0f));
}

void CellObject_Window::ScaleParts(float scale) {
    for (const engine::Ref<engine::GameObject>& part : _objects) {
        if (engine::GameObject* object = part.Get()) {
            object->transform().SetLocalScale(glm::vec3(scale));
        }
    }
}

} // namespace prison
