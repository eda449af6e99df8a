#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Driftwood::UI {

class UIAnimation;

// An interface element with a shown and a hidden state, reached with its show or hide
// animations or at once. The canvas group's interactable and blocks-raycasts flags and the
// graphic's raycast flag follow the state.
class BaseUIElement : public engine::Component {
public:
    // Show(false) and Hide(false); they do not raise OnSetShowState.
    void Show() { Show(false); }
    void Hide() { Hide(false); }
    // Marks the element shown, stops the hide animations, plays the show animations (and
    // completes them at once when `immediate`), applies the show flags and raises OnShow.
    virtual void Show(bool immediate);
    // The mirror image of Show.
    virtual void Hide(bool immediate);
    // Show(immediate) or Hide(immediate), then OnSetShowState(show, immediate).
    void SetShowState(bool show, bool immediate);

    bool IsShown() const { return _isShown; }
    bool HasCanvasGroup() const { return _targetCanvasGroup.Get() != nullptr; }

    // Raised at the end of SetShowState with its arguments.
    engine::Event<bool, bool> OnSetShowState;
    // Raised at the end of every show or hide, whether or not the animations have finished.
    engine::Event<> OnShow;
    engine::Event<> OnHide;

    // --- scene settings
    const std::vector<engine::Ref<UIAnimation>>& ShowAnimations() const { return _showAnimations; }
    void SetShowAnimations(std::vector<engine::Ref<UIAnimation>> animations) {
        _showAnimations = std::move(animations);
    }
    const std::vector<engine::Ref<UIAnimation>>& HideAnimations() const { return _hideAnimations; }
    void SetHideAnimations(std::vector<engine::Ref<UIAnimation>> animations) {
        _hideAnimations = std::move(animations);
    }
    // At its first frame the element jumps to the opposite of the start state, then goes to the
    // start state (shown when `showOnStart`), animated when `animateOnStart`.
    void SetStartSelfControl(bool hasStartSelfControl, bool showOnStart, bool animateOnStart) {
        _hasStartSelfControl = hasStartSelfControl;
        _showOnStart = showOnStart;
        _animateOnStart = animateOnStart;
    }
    bool HasStartSelfControl() const { return _hasStartSelfControl; }

    engine::Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(engine::Graphic* graphic) { _targetGraphic = graphic; }
    void SetRaycastTarget(bool onShow, bool onHide) {
        _raycastTargetOnShow = onShow;
        _raycastTargetOnHide = onHide;
    }
    // The canvas group on the element's object, found at creation unless one was set before.
    engine::CanvasGroup* targetCanvasGroup() const { return _targetCanvasGroup.Get(); }
    void SetTargetCanvasGroup(engine::CanvasGroup* group) { _targetCanvasGroup = group; }
    void SetInteractable(bool onShow, bool onHide) {
        _interactableOnShow = onShow;
        _interactableOnHide = onHide;
    }
    void SetBlocksRaycasts(bool onShow, bool onHide) {
        _blocksRaycastsOnShow = onShow;
        _blocksRaycastsOnHide = onHide;
    }
    engine::RectTransform* targetRectTransform() const { return _targetRectTransform.Get(); }

protected:
    // Finds the rectangle and the canvas group and marks the element hidden, changing nothing
    // visible.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    void ApplyFlags(bool interactable, bool blocksRaycasts, bool raycastTarget);

    std::vector<engine::Ref<UIAnimation>> _showAnimations;
    std::vector<engine::Ref<UIAnimation>> _hideAnimations;
    bool _hasStartSelfControl = false;
    bool _animateOnStart = false;
    bool _showOnStart = false;
    engine::Ref<engine::Graphic> _targetGraphic;
    bool _raycastTargetOnShow = false;
    bool _raycastTargetOnHide = false;
    engine::Ref<engine::CanvasGroup> _targetCanvasGroup;
    bool _interactableOnShow = true;
    bool _interactableOnHide = false;
    bool _blocksRaycastsOnShow = true;
    bool _blocksRaycastsOnHide = false;
    bool _isShown = false;
    engine::Ref<engine::RectTransform> _targetRectTransform;
};

} // namespace Driftwood::UI
