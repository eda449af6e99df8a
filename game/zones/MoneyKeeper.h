#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/level/MoneyManager.h"
#include "game/level/SaveableObject.h"
#include "game/zones/Cash.h"
#include "game/zones/InteractableZone.h"
#include "game/zones/PoolMono.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace prison {

// A cash pile: money earned nearby lands here as a growing heap of banknotes, and flies to the
// player's wallet when the player walks in (walk-through listening). Its money and counts are
// saved under its identity key, so a heap looks the same after a restart.
class MoneyKeeper : public SaveableObject<InteractableZone> {
public:
    static constexpr const char* kMoneySuffix = "_Money";
    static constexpr const char* kCashModelsCountSuffix = "_cashModelsCount";
    static constexpr const char* kOverLimitCashCountSuffix = "_overLimitCashCount";
    static constexpr int kPooledCash = 5;

    // Raised with the amount of every earning (AddMoneyWithAnimation, AddMoney), wherever it
    // lands: on the pile, or straight in the wallet of the player standing here.
    engine::Event<int> OnMoneyEarned;
    // The template of the loose banknotes (engine template name).
    std::string cashTemplate;
    // The heap's models, lowest first (SetupCash fills it).
    std::vector<engine::Ref<Cash>> cashModels;

    void Construct(MoneyManager& moneyManager) { _moneyManager = &moneyManager; }
    void InjectDependencies(engine::di::Container& container) override;

    std::string PrefsBaseTag() const override { return "MoneyKeeper_"; }

    // The held money; writes below 0 store 0.
    int Money() const;
    void SetMoney(int money);
    bool HasMoney() const { return Money() > 0; }
    // Money earned at `startPos`: straight to the player standing here, else onto the heap.
    void AddMoneyWithAnimation(int count, const glm::vec3& startPos);
    // Money placed on the pile without a flight (the tutorial's start money).
    void AddMoney(int count);
    // Shows exactly `count` models (held to 0 and the capacity) and stores the number.
    void SetActiveCashModelsCount(int count);
    // Collects every Cash below the pile, levels their rotation and orders them lowest first.
    void SetupCash();

    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

    int ActiveCashModelsCount() const;
    int OverLimitCashCount() const;
    int LimitCashCount() const { return static_cast<int>(cashModels.size()); }
    // The value of one banknote: held money over (shown models + over-limit banknotes).
    int GetMoneyPerCash() const;
    bool IsCollecting() const { return _collection.IsRunning(); }
    Player* InteractablePlayer() const { return interactablePlayer.Get(); }

protected:
    void OnCreate() override;

private:
    void StoreActiveCashModelsCount(int count) const;
    void StoreOverLimitCashCount(int count) const;
    void ShowModel(Cash& cash);
    Cash* LooseCash();
    void StartCollection();
    void StopCollection();
    engine::Routine CashToPlayerRoutine(engine::Ref<Player> player);
    void PayOneCash(Cash& cash, Player& player);

    engine::Ref<MoneyManager> _moneyManager;
    std::unique_ptr<PoolMono<Cash>> _cashPool;
    engine::Ref<Player> interactablePlayer;
    engine::RoutineHandle _collection;
};

} // namespace prison
