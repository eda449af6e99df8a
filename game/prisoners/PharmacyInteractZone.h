#pragma once
#include "game/prisoners/PrisonerInteractZone.h"

namespace prison {

// The pharmacy counter: restocked with first-aid kits.
class PharmacyInteractZone : public PrisonerInteractZone {
public:
    EItemType AcceptedItemType() const override { return EItemType::FirstAidKit; }

protected:
    void TryTakeItem(Player& player) override;
    InteractView* SpawnInteractView(UIManager& uiManager) override;
};

} // namespace prison
