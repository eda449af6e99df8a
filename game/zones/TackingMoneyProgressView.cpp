#include "game/zones/TackingMoneyProgressView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace prison {

namespace {

// Interim copy of the wallet's money abbreviation until the shared one lands.
std::string ToStringWithAbbreviations(int number) {
    const float value = static_cast<float>(number);
    char text[32];
    if (number >= 1000000000) {
        std::snprintf(text, sizeof(text), "%.1fb", value / 1000000000.0f);
    } else if (number >= 1000000) {
        std::snprintf(text, sizeof(text), "%.1fm", value / 1000000.0f);
    } else if (number >= 1000) {
        std::snprintf(text, sizeof(text), "%.1fk", value / 1000.0f);
    } else {
        std::snprintf(text, sizeof(text), "%d", number);
    }
    return text;
}

} // namespace

void TackingMoneyProgressView::OnCreate() {
    UIFollowObject::OnCreate();
    gameObject().SetActive(false);
}

void TackingMoneyProgressView::SetLevelText(const std::string& text) {
    if (engine::Text* label = _levelLabel.Get()) {
        label->SetText(text);
        label->gameObject().SetActive(!text.empty());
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
