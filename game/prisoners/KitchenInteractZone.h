#pragma once
#include "game/prisoners/PrisonerInteractZone.h"

namespace prison {

// The kitchen counter: restocked with food.
class KitchenInteractZone : public PrisonerInteractZone {
public:
    EItemType AcceptedItemType() const override { return EItemType::Food; }

protected:
    void TryTakeItem(Player& player) override;
    InteractView* SpawnInteractView(UIManager& uiManager) override;
};

} // namespace prison
