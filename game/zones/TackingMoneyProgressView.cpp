/*
 * Drives the price widget of a paid zone: it starts inactive, takes its texts from outside and
 * shrinks away when hidden. Labels and badge are optional, and a missing one is skipped.
 */
#include "game/zones/TackingMoneyProgressView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/level/IntExtensions.h"

namespace prison {

void TackingMoneyProgressView::OnCreate() {
    // The base class sets itself up before the object is switched off.
    UIFollowObject::OnCreate();
    gameObject().SetActive(false);
}

void TackingMoneyProgressView::SetLevelText(const std::string& text) {
    if (engine::Text* label = _levelLabel.Get()) {
        label->SetText(text);
    }
    if (engine::GameObject* badge = _levelBadge.Get()) {
        // An empty text hides the plate too, so no blank badge remains.
        badge->SetActive(!text.empty());
    }
}

void TackingMoneyProgressView::UpdateCostDisplay(int cost) {
    if (engine::Text* label = _priceLabel.Get()) {
        label->SetText(ToStringWithAbbreviations(cost));
    }
}

void TackingMoneyProgressView::Hide() {
    // Marks the widget hidden (so the floor change does not bring it back) and stops its pop.
    UIFollowObject::MarkHidden();
    // Drops a shrink still running from an earlier call, so two tweens never scale the widget
    // together.
    _hideTween.Kill(false);
    engine::Ref<engine::GameObject> self(&gameObject());
    _hideTween =
        engine::tweens::Scale(transform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack).OnComplete([self] {
            if (engine::GameObject* object = self.Get()) {
                object->SetActive(false);
            }
        });
}

} // namespace prison
