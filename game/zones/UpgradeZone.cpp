/*
 * Keeps an upgrade zone and its price label in step with the saved price. A zone already paid at
 * start switches itself off and never subscribes to price changes; an unpaid one shows its label
 * and redraws it after each portion, until MoneyTaken() hides the label and shrinks the zone away.
 */
#include "game/zones/UpgradeZone.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace prison {

void UpgradeZone::StartInteract(Player& player) {
    // Without this test the base routine would run MoneyTaken() again for a paid zone.
    if (CurrentCost() > 0) {
        TackingMoneyZone::StartInteract(player);
    }
}

void UpgradeZone::OnBeforeFirstFrame() {
    if (CurrentCost() <= 0) {
        gameObject().SetActive(false);
        // Its label lives in the interface, outside the zone's object.
        if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
            view->Hide(nullptr, false);
        }
        return;
    }
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        view->Show(nullptr);
    }
    OnCostChanged.Subscribe(*this, &UpgradeZone::UpdateCostDisplay);
    // The event comes only after a portion is paid, so the first price is drawn by hand.
    UpdateCostDisplay();
}

void UpgradeZone::UpdateCostDisplay() {
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        view->UpdateCostDisplay(CurrentCost());
    }
}

void UpgradeZone::MoneyTaken() {
    TackingMoneyZone::MoneyTaken();
    if (TackingMoneyProgressView* view = _tackingMoneyProgressView.Get()) {
        view->Hide();
    }
    if (SeparateTrigger* trigger = TriggerZone()) {
        trigger->gameObject().SetActive(false);
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::tweens::Scale(transform(), 0.0f, 0.25f).OnComplete([self] {
        if (engine::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

} // namespace prison
