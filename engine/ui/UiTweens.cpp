/*
 * Builds tweens over interface components by handing To a getter, a setter, the end value and the
 * duration. The lambdas hold raw component pointers, so they rely on the Ref passed first to end
 * the tween with its component.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMaterial.h"

namespace engine::tweens {

Tween AnchorPos(RectTransform& rect, const glm::vec2& end, float seconds) {
    RectTransform* r = &rect;
    return To<glm::vec2>(
        Ref<Object>(&rect), [r] { return r->anchoredPosition(); },
        [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, end, seconds);
}

Tween SizeDelta(RectTransform& rect, const glm::vec2& end, float seconds) {
    RectTransform* r = &rect;
    return To<glm::vec2>(
        Ref<Object>(&rect), [r] { return r->sizeDelta(); }, [r](glm::vec2 v) { r->SetSizeDelta(v); }, end,
        seconds);
}

Tween Fade(CanvasGroup& group, float end, float seconds) {
    CanvasGroup* g = &group;
    return To<float>(
        Ref<Object>(&group), [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, end, seconds);
}

Tween Fade(Graphic& graphic, float end, float seconds) {
    Graphic* g = &graphic;
    return To<float>(
        Ref<Object>(&graphic), [g] { return g->color().w; },
        [g](float v) {
            // Reads the colour afresh at each step and replaces only w, so red, green and blue
            // changed by other code during the fade are kept.
            glm::vec4 c = g->color();
            c.w = v;
            g->SetColor(c);
        },
        end, seconds);
}

// The property name is captured by value because the lambdas outlive this call. A property never
// set reads as 0.
Tween MaterialFloat(Graphic& graphic, const std::string& property, float end, float seconds) {
    Graphic* g = &graphic;
    return To<float>(
        Ref<Object>(&graphic), [g, property] { return g->material().GetFloat(property); },
        [g, property](float v) { g->material().SetFloat(property, v); }, end, seconds);
}

} // namespace engine::tweens
