/*
 * Runs a pooled label through one short life. Play shows the element at once and starts hiding it
 * in the same call; from then on OnLateFrame watches the label's alpha and returns the object to
 * its pool once it has faded. The setters do nothing when the component they need is missing, so a
 * badly set up object stays harmless apart from a warning at creation.
 */
#include "ui/elements/FloatingText.h"

#include "app/pools/PoolableElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/elements/BaseUIElement.h"

#include <limits>

namespace Driftwood::UI {

void FloatingText::OnCreate() {
    _valueText = gameObject().GetComponent<engine::Text>();
    _baseUIElement = gameObject().GetComponent<BaseUIElement>();
    _poolableElement = gameObject().GetComponent<Marlin::PoolableElement>();
    _rt = gameObject().GetComponent<engine::RectTransform>();
    if (_valueText.Get() == nullptr || _baseUIElement.Get() == nullptr) {
        engine::Log::Warning("FloatingText on gameObject '" + gameObject().name() +
                             "' -> needs a Text and a BaseUIElement on its object");
    }
}

std::string FloatingText::Text() const {
    const engine::Text* label = _valueText.Get();
    return label != nullptr ? label->text() : std::string();
}

void FloatingText::SetText(std::string text) {
    if (engine::Text* label = _valueText.Get()) {
        label->SetText(std::move(text));
    }
}

glm::vec4 FloatingText::Color() const {
    const engine::Text* label = _valueText.Get();
    // Without a label the result is transparent black, the same as a label with that colour.
    return label != nullptr ? label->color() : glm::vec4(0);
}

void FloatingText::SetColor(glm::vec4 color) {
    if (engine::Text* label = _valueText.Get()) {
        label->SetColor(color);
    }
}

void FloatingText::SetAnchoredPosition(glm::vec2 position) {
    if (engine::RectTransform* rect = _rt.Get()) {
        rect->SetAnchoredPosition(position);
    }
}

void FloatingText::Setup(std::string text, glm::vec4 color) {
    SetText(std::move(text));
    SetColor(color);
}

void FloatingText::Play() {
    if (BaseUIElement* element = _baseUIElement.Get()) {
        // The immediate show completes the show animations, so a reused label starts from its
        // shown state. The second call then stops them and plays the hide animations, leaving
        // IsShown false while the text is still fading.
        element->SetShowState(true, true);
        element->SetShowState(false, false);
    }
}

void FloatingText::Play(std::string text) {
    SetText(std::move(text));
    Play();
}

void FloatingText::Play(glm::vec4 color) {
    // The alpha given here counts too: if it is 0 and no animation raises it, the next late frame
    // treats the text as faded out.
    SetColor(color);
    Play();
}

void FloatingText::Play(std::string text, glm::vec4 color) {
    Setup(std::move(text), color);
    Play();
}

void FloatingText::OnLateFrame() {
    const engine::Text* label = _valueText.Get();
    // denorm_min is the smallest positive float, so in practice alpha must reach 0: a value of
    // 0.001 still waits.
    if (label == nullptr || label->color().w > std::numeric_limits<float>::denorm_min()) {
        return;
    }
    // The pool adds the membership after the copy was built, so after this text's creation.
    if (_poolableElement.Get() == nullptr) {
        _poolableElement = gameObject().GetComponent<Marlin::PoolableElement>();
    }
    Marlin::PoolableElement* membership = _poolableElement.Get();
    // A false result from Return is handled like a missing membership and falls through to the
    // warning.
    if (membership != nullptr && membership->Return()) {
        return;
    }
    // This point is reached on every late frame while alpha stays at 0, so the flag limits the
    // warning to one per component.
    if (!_reportedNoPool) {
        _reportedNoPool = true;
        engine::Log::Warning("FloatingText on gameObject '" + gameObject().name() +
                             "' -> faded out but has no pool to return to");
    }
}

} // namespace Driftwood::UI
