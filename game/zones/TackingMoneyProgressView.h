#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/presentation/UIFollowObject.h"

#include <string>

namespace prison {

// The price label over a paid zone: the abbreviated remaining price, and on upgrade tiles a
// level line ("LV 2", or the staff hired). A screen widget that follows the zone's tile.
class TackingMoneyProgressView : public UIFollowObject {
public:
    engine::Text* PriceLabel() const { return _priceLabel.Get(); }
    void SetPriceLabel(engine::Text* label) { _priceLabel = label; }
    engine::Text* LevelLabel() const { return _levelLabel.Get(); }
    // `badge`: the plate that holds the level line, shown only when there is a line.
    void SetLevelLabel(engine::Text* label, engine::GameObject* badge) {
        _levelLabel = label;
        _levelBadge = badge;
    }
    void SetLevelText(const std::string& text);

    // The label reads ToStringWithAbbreviations(cost).
    void UpdateCostDisplay(int cost);
    // Shrinks away over 0.5 s (in-back) and deactivates at the end.
    void Hide();
    using UIFollowObject::Hide;

protected:
    // Hidden until its zone shows it, so a zone that is not there yet shows no price.
    void OnCreate() override;

private:
    engine::Ref<engine::Text> _priceLabel;
    engine::Ref<engine::Text> _levelLabel;
    engine::Ref<engine::GameObject> _levelBadge;
    engine::Tween _hideTween;
};

} // namespace prison
