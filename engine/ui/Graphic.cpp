/*
 * Supplies a graphic's drawn colour, pointer flag and material, reading group alpha afresh at each
 * call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

glm::vec4 Graphic::EffectiveColor() const {
    glm::vec4 c = _color;
    c.w *= EffectiveGroupState(gameObject()).alpha;
    return c;
}

void Graphic::SetRaycastTarget(bool catchesPointer) {
    _raycastTarget = catchesPointer;
    UiChanges::Mark();
}

UiMaterial& Graphic::material() {
    if (_material == nullptr) {
        // A material set through SetSharedMaterial is returned as it is, so edits to it reach
        // every graphic that shares it.
        _material = std::make_shared<UiMaterial>(gameObject().name());
    }
    return *_material;
}

void Graphic::OnEnabled() {
    UiChanges::Mark();
}

void Graphic::OnDisabled() {
    UiChanges::Mark();
}

} // namespace engine
