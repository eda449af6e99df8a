#pragma once
#include "engine/core/Object.h"
#include "game/zones/TackingMoneyProgressView.h"
#include "game/zones/TackingMoneyZone.h"

#include <string>

namespace engine {
class GameObject;
}

namespace prison {

// A paid zone that unlocks an object (a cell, a room, a staff group): once paid, the object
// grows up out of the floor and the price label goes.
class BuyingZone : public TackingMoneyZone {
public:
    int DefaultCost = 500;
    std::string PrefsBaseTagValue = "BuyingZone_";

    std::string PrefsBaseTag() const override { return PrefsBaseTagValue; }
    int GetDefaultCost() const override { return DefaultCost; }

    TackingMoneyProgressView* ProgressView() const { return _tackingMoneyProgressView.Get(); }
    void SetProgressView(TackingMoneyProgressView* view) { _tackingMoneyProgressView = view; }
    engine::GameObject* UnlockedObj() const { return _unlockedObj.Get(); }
    void SetUnlockedObj(engine::GameObject* object) { _unlockedObj = object; }

    void StartInteract(Player& player) override;

protected:
    void OnBeforeFirstFrame() override;
    void MoneyTaken() override;

private:
    void UpdateCostDisplay();

    engine::Ref<TackingMoneyProgressView> _tackingMoneyProgressView;
    engine::Ref<engine::GameObject> _unlockedObj;
};

} // namespace prison
