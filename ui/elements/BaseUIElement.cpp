/*
 * Moves an element between shown and hidden by stopping one animation list, playing the other and
 * applying the flags for the new state. SetShowState goes through Show or Hide and raises its own
 * event afterwards, so listeners of OnShow or OnHide run first. Both lists are copied as
 * references before anything plays, which keeps the loops valid if an animation is destroyed or a
 * list is replaced meanwhile.
 */
#include "ui/elements/BaseUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/animations/UIAnimation.h"

namespace Driftwood::UI {
namespace {

// The live animations of a list, held by reference: playing one may destroy another.
std::vector<engine::Ref<UIAnimation>> Alive(const std::vector<engine::Ref<UIAnimation>>& list) {
    std::vector<engine::Ref<UIAnimation>> alive;
    for (const auto& animation : list) {
        if (animation.Get() != nullptr) {
            alive.push_back(animation);
        }
    }
    return alive;
}

} // namespace

void BaseUIElement::OnCreate() {
    if (_targetRectTransform.Get() == nullptr) {
        _targetRectTransform = gameObject().GetComponent<engine::RectTransform>();
    }
    if (_targetCanvasGroup.Get() == nullptr) {
        _targetCanvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    }
    _isShown = false;
}

void BaseUIElement::OnBeforeFirstFrame() {
    if (!_hasStartSelfControl) {
        return;
    }
    // Jumping to the opposite state first gives the start animation a defined beginning. With show
    // and animate both set, this is Hide(true) followed by Show(false), and both raise their
    // events.
    SetShowState(!_showOnStart, true);
    SetShowState(_showOnStart, !_animateOnStart);
}

void BaseUIElement::Show(bool immediate) {
    // Set before animations and events run, so code they call already sees the new state in
    // IsShown.
    _isShown = true;
    const auto hide = Alive(_hideAnimations);
    const auto show = Alive(_showAnimations);
    for (const auto& animation : hide) {
        // Checked again although the list was filtered, because an earlier Stop or Play may have
        // destroyed this one.
        if (UIAnimation* a = animation.Get()) {
            a->Stop();
        }
    }
    for (const auto& animation : show) {
        if (UIAnimation* a = animation.Get()) {
            a->Play();
        }
    }
    // Completing is a separate pass, so every surviving animation has been started before the
    // first one is finished.
    if (immediate) {
        for (const auto& animation : show) {
            if (UIAnimation* a = animation.Get()) {
                a->Complete();
            }
        }
    }
    ApplyFlags(_interactableOnShow, _blocksRaycastsOnShow, _raycastTargetOnShow);
    OnShow.Raise();
}

void BaseUIElement::Hide(bool immediate) {
    _isShown = false;
    const auto show = Alive(_showAnimations);
    const auto hide = Alive(_hideAnimations);
    for (const auto& animation : show) {
        if (UIAnimation* a = animation.Get()) {
            a->Stop();
        }
    }
    for (const auto& animation : hide) {
        if (UIAnimation* a = animation.Get()) {
            a->Play();
        }
    }
    if (immediate) {
        for (const auto& animation : hide) {
            if (UIAnimation* a = animation.Get()) {
                a->Complete();
            }
        }
    }
    // Applied without waiting for the animations: with the default flags, the canvas group stops
    // being interactable as soon as hiding begins, not when the fade ends.
    ApplyFlags(_interactableOnHide, _blocksRaycastsOnHide, _raycastTargetOnHide);
    OnHide.Raise();
}

void BaseUIElement::SetShowState(bool show, bool immediate) {
    if (show) {
        Show(immediate);
    } else {
        Hide(immediate);
    }
    OnSetShowState.Raise(show, immediate);
}

void BaseUIElement::ApplyFlags(bool interactable, bool blocksRaycasts, bool raycastTarget) {
    // The two targets are independent, and either may be absent or already destroyed.
    if (engine::CanvasGroup* group = _targetCanvasGroup.Get()) {
        group->SetInteractable(interactable);
        group->SetBlocksRaycasts(blocksRaycasts);
    }
    if (engine::Graphic* graphic = _targetGraphic.Get()) {
        graphic->SetRaycastTarget(raycastTarget);
    }
}

} // namespace Driftwood::UI
