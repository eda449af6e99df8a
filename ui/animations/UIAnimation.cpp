/*
 * Supplies the target lookup and playback control that the concrete animations share. Creation
 * caches the components, and the finders repeat the lookup if a reference is empty. Play stores
 * what PlayTween returns in `tween`, and pause, stop and complete act on that handle alone.
 */
#include "ui/animations/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utils/TweenExtensions.h"

namespace Driftwood::UI {
namespace {

// The component of type T on `owner`, kept in `slot`; looked up when the slot is empty.
template <class T> T* FindOnObject(engine::Ref<T>& slot, const engine::GameObject& owner) {
    // A reference that yields null triggers a new lookup on each call, so a component added later
    // is still found; the result can be null and callers must check it.
    if (slot.Get() == nullptr) {
        slot = owner.GetComponent<T>();
    }
    return slot.Get();
}

} // namespace

void UIAnimation::OnCreate() {
    _targetRectTransform = gameObject().GetComponent<engine::RectTransform>();
}

engine::RectTransform* UIAnimation::TargetRectTransform() {
    return FindOnObject(_targetRectTransform, gameObject());
}

void UIAnimation::WarnNoTarget(const char* type, const char* what) const {
    engine::Log::Warning(std::string(type) + " on gameObject '" + gameObject().name() + "' -> no " + what +
                         " to animate; nothing played.");
}

void UITweenAnimation::Play() {
    // The handle is overwritten, so a caller who wants the earlier tween ended must call Stop()
    // before Play().
    tween = PlayTween();
}

void UITweenAnimation::TogglePause() {
    // Also covers the empty reference PlayTween returns when it has no target.
    if (!tween.IsActive()) {
        return;
    }
    if (tween.IsPaused()) {
        tween.Play();
    } else {
        tween.Pause();
    }
}

void UITweenAnimation::Stop() {
    Driftwood::Extensions::TweenExtensions::KillIfActiveAndPlaying(tween, false);
}

void UITweenAnimation::Complete() {
    Driftwood::Extensions::TweenExtensions::KillIfActiveAndPlaying(tween, true);
}

void BaseUIGraphicTweenAnimation::OnCreate() {
    // Overrides must call the base step, since that is what caches the rectangle.
    UITweenAnimation::OnCreate();
    _targetGraphic = gameObject().GetComponent<engine::Graphic>();
}

engine::Graphic* BaseUIGraphicTweenAnimation::FindTargetGraphic() {
    return FindOnObject(_targetGraphic, gameObject());
}

void BaseUIImageTweenAnimation::OnCreate() {
    UITweenAnimation::OnCreate();
    _targetImage = gameObject().GetComponent<engine::Image>();
}

engine::Image* BaseUIImageTweenAnimation::FindTargetImage() {
    return FindOnObject(_targetImage, gameObject());
}

void BaseUITextTweenAnimation::OnCreate() {
    UITweenAnimation::OnCreate();
    _targetText = gameObject().GetComponent<engine::Text>();
}

engine::Text* BaseUITextTweenAnimation::FindTargetText() {
    return FindOnObject(_targetText, gameObject());
}

} // namespace Driftwood::UI
