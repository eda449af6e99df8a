#pragma once
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/level/MoneyManager.h"
#include "game/level/SaveableObject.h"
#include "game/zones/InteractableZone.h"

#include <string>

namespace prison {

// A standing zone with a price. While the player stands still in it, money drains from the
// wallet in growing portions (1, 6, 11, ... cut to what is owed and what the wallet holds), each
// shown as a banknote jumping into the zone; the remaining price is saved at every portion.
class TackingMoneyZone : public SaveableObject<InteractableZone> {
public:
    static constexpr const char* kCurrentCostSuffix = "_currentCost";

    // Raised after every portion paid.
    engine::Event<> OnCostChanged;
    // Raised when the price has been paid in full.
    engine::Event<> OnMoneyTaken;
    // The banknote template that flies into the zone.
    std::string cashTemplate;

    void Construct(MoneyManager& moneyManager) { _moneyManager = &moneyManager; }
    void InjectDependencies(engine::di::Container& container) override;

    // The remaining price: saved, the full price while nothing is saved; 0 or less means paid.
    int CurrentCost() const;
    bool AllMoneyTaken() const { return CurrentCost() <= 0; }
    // Marks the zone paid without any effect or event (the level registry's bought zones).
    void Buy();

    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;
    virtual int GetDefaultCost() const = 0;
    bool IsPaying() const { return _payment.IsRunning(); }

protected:
    // Sound, haptic pulse, then OnMoneyTaken.
    virtual void MoneyTaken();
    void SetCurrentCost(int cost) const;

private:
    void StopPayment();
    engine::Routine PaymentRoutine(engine::Ref<Player> player);
    void ThrowBanknote(Player& player);

    engine::Ref<MoneyManager> _moneyManager;
    engine::RoutineHandle _payment;
};

} // namespace prison
