/*
 * Pops the tips panel in and out by scaling it, with one tween handle shared by both directions so
 * that a new pop replaces the one still playing.
 */
#include "game/presentation/TipsView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace prison {

namespace {
constexpr float kPopSeconds = 0.25f;
}

void TipsView::SetText(const std::string& text) {
    if (engine::Text* label = _textDisplay.Get()) {
        label->SetText(text);
    }
}

void TipsView::KillScaleTween() {
    if (_scaleTweener.IsActive() && _scaleTweener.IsPlaying()) {
        _scaleTweener.Kill(false);
    }
}

void TipsView::Show() {
    gameObject().SetActive(true);
    // A pop-out still playing would switch the panel off at its end, so it is stopped before the
    // pop-in starts.
    KillScaleTween();
    transform().SetLocalScale(glm::vec3(0.0f));
    _scaleTweener = engine::tweens::Scale(transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void TipsView::Hide(bool withAnim) {
    if (!withAnim) {
        gameObject().SetActive(false);
        return;
    }
    KillScaleTween();
    // The callback holds a reference instead of a bare pointer, so it does nothing if the panel is
    // gone by then. Deactivation waits for the end because an inactive panel would not be seen
    // shrinking.
    engine::Ref<engine::GameObject> self(&gameObject());
    _scaleTweener = engine::tweens::Scale(transform(), 0.0f, kPopSeconds)
                        .SetEase(engine::Ease::InBack)
                        .OnComplete([self] {
                            if (engine::GameObject* object = self.Get()) {
                                object->SetActive(false);
                            }
                        });
}

} // namespace prison
