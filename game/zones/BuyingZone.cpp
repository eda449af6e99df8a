/*
 * Ties an unlockable object and a price label to a zone's remaining cost. The first frame sets
 * both from the saved state, cost changes refresh the label, and MoneyTaken swaps label for object
 * on payment.
 */
#include "game/zones/BuyingZone.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace prison {

// A paid zone ignores the player, so nothing more can be taken.
void BuyingZone::StartInteract(Player& player) {
    if (CurrentCost() > 0) {
        TackingMoneyZone::StartInteract(player);
    }
}

void BuyingZone::OnBeforeFirstFrame() {
    const bool paid = CurrentCost() <= 0;
    if (engine::GameObject* unlocked = _unlockedObj.Get()) {
        unlocked->SetActive(paid);
    }
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        if (paid) {
            view->Hide(nullptr, false);
        } else {
            view->Show(nullptr);
        }
    }
    OnCostChanged.Subscribe(*this, &BuyingZone::UpdateCostDisplay);
    // The subscription reports only later changes, so the first price is written by hand.
    UpdateCostDisplay();
}

void BuyingZone::UpdateCostDisplay() {
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        view->UpdateCostDisplay(CurrentCost());
    }
}

void BuyingZone::MoneyTaken() {
    TackingMoneyZone::MoneyTaken();
    if (engine::GameObject* unlocked = _unlockedObj.Get()) {
        unlocked->SetActive(true);
        // Only the height starts at 0, so the object rises at its full width.
        unlocked->transform().SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
        engine::tweens::Scale(unlocked->transform(), glm::vec3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
    }
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        view->Hide();
    }
}

} // namespace prison
