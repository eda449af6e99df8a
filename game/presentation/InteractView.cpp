/*
 * Starts the follow widget switched off with an empty ring, after the base class has found its
 * rect and made its subscriptions.
 */
#include "game/presentation/InteractView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace prison {

void InteractView::OnCreate() {
    UIFollowObject::OnCreate();
    gameObject().SetActive(false);
    UpdateInteractDisplay(0.0f);
}

void InteractView::UpdateInteractDisplay(float fillValue) {
    if (engine::Image* image = _fillImage.Get()) {
        image->SetFillAmount(fillValue);
    }
}

} // namespace prison
