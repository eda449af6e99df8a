#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace Marlin {
class PoolableElement;
}

namespace Driftwood::UI {

class BaseUIElement;

// A pooled label that pops up and animates away: Play shows it at once and starts its hide
// animations; once the label's alpha reaches 0 it returns itself to its pool. Its text label,
// element, pool membership and rectangle are found on its own object at creation.
class FloatingText : public engine::Component {
public:
    std::string Text() const;
    void SetText(std::string text);
    // RGBA, 0..1.
    glm::vec4 Color() const;
    void SetColor(glm::vec4 color);
    // Canvas units.
    void SetAnchoredPosition(glm::vec2 position);
    void Setup(std::string text, glm::vec4 color);

    // Shown fully at once, then hidden with animation.
    void Play();
    void Play(std::string text);
    void Play(glm::vec4 color);
    void Play(std::string text, glm::vec4 color);

protected:
    void OnCreate() override;
    // After the frame's tweens, so the text goes back in the very frame its fade reaches 0.
    void OnLateFrame() override;

private:
    engine::Ref<engine::Text> _valueText;
    engine::Ref<BaseUIElement> _baseUIElement;
    engine::Ref<Marlin::PoolableElement> _poolableElement;
    engine::Ref<engine::RectTransform> _rt;
    bool _reportedNoPool = false;
};

} // namespace Driftwood::UI
