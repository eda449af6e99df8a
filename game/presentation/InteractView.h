#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/player/IInteractDisplay.h"
#include "game/presentation/UIFollowObject.h"

namespace prison {

// A progress widget: a ring whose fill shows how far the work over its target has come.
// Invisible from its creation until its owner shows it.
class InteractView : public UIFollowObject, public IInteractDisplay {
public:
    engine::Image* FillImage() const { return _fillImage.Get(); }
    void SetFillImage(engine::Image* image) { _fillImage = image; }
    // 0 empty to 1 full.
    void UpdateInteractDisplay(float fillValue) override;

    engine::Component& displayComponent() override { return *this; }
    void Setup(engine::GameObject& target) override { UIFollowObject::Setup(target); }
    void UpdatePosition() override { UIFollowObject::UpdatePosition(); }
    void Show() override { UIFollowObject::Show(nullptr); }
    void Hide(bool withAnim) override { UIFollowObject::Hide(nullptr, withAnim); }
    using UIFollowObject::Hide;
    using UIFollowObject::Show;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Image> _fillImage;
};

} // namespace prison
