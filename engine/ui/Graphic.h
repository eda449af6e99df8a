#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiMaterial.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {

// Something the renderer draws in an interface rectangle (Image, Text). A graphic with
// raycastTarget catches the pointer over its object's RectTransform.
class Graphic : public Component {
public:
    // RGBA, 0..1.
    glm::vec4 color() const { return _color; }
    void SetColor(glm::vec4 rgba) { _color = rgba; }
    // The colour with its alpha multiplied by the canvas groups above it (what is drawn).
    glm::vec4 EffectiveColor() const;

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool catchesPointer);

    // The graphic's own material, made on first use (a copy of nothing: no properties set).
    UiMaterial& material();
    const std::shared_ptr<UiMaterial>& sharedMaterial() const { return _material; }
    // Shares `material` with other graphics; null returns to the default material.
    void SetSharedMaterial(std::shared_ptr<UiMaterial> material) { _material = std::move(material); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec4 _color{1, 1, 1, 1};
    bool _raycastTarget = true;
    std::shared_ptr<UiMaterial> _material;
};

} // namespace engine
