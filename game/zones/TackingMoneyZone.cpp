/*
 * Drains a zone's price from the wallet while the player stands still. Entering starts one payment
 * routine and leaving stops it. The routine keeps no running total: it reads the saved price and
 * the wallet again for each portion, so an interrupted payment resumes from what is left, though
 * its portions start again at 1. Each portion lowers the saved price, takes the money, throws a
 * banknote and raises OnCostChanged; the one that brings the price to zero ends in MoneyTaken().
 */
#include "game/zones/TackingMoneyZone.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "game/level/MoneyManager.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/presentation/Feedback.h"
#include "game/zones/Cash.h"

#include <algorithm>

namespace prison {

namespace {

// A player that is gone counts as not still, while one without movement data counts as still.
bool IsStill(const engine::Ref<Player>& player) {
    Player* p = player.Get();
    if (p == nullptr) {
        return false;
    }
    MovementInfo* movement = p->Movement();
    return movement == nullptr || !movement->IsMoving();
}

} // namespace

void TackingMoneyZone::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &TackingMoneyZone::Construct);
}

int TackingMoneyZone::CurrentCost() const {
    return LoadSavedInt(kCurrentCostSuffix, GetDefaultCost());
}

void TackingMoneyZone::SetCurrentCost(int cost) const {
    StoreSavedInt(kCurrentCostSuffix, cost);
}

void TackingMoneyZone::Buy() {
    // A stored 0 is needed: with nothing saved, CurrentCost() would fall back to the full price.
    SetCurrentCost(0);
}

void TackingMoneyZone::StartInteract(Player& player) {
    // Ends a payment left from an earlier entry; two routines at once would both drain the wallet.
    StopPayment();
    if (!isActiveAndEnabled()) {
        return;
    }
    _payment = StartRoutine(PaymentRoutine(engine::Ref<Player>(&player)));
}

void TackingMoneyZone::StopInteract(Player&) {
    StopPayment();
}

void TackingMoneyZone::StopPayment() {
    if (_payment.IsRunning()) {
        StopRoutine(_payment);
    }
    _payment = {};
}

void TackingMoneyZone::MoneyTaken() {
    PlaySound("UnlockZone");
    Vibrate(Marlin::VibroType::ImpactMedium);
    OnMoneyTaken.Raise();
}

engine::Routine TackingMoneyZone::PaymentRoutine(engine::Ref<Player> player) {
    co_await engine::WaitUntil{[player] {
        return IsStill(player);
    }};
    int portion = 1;
    while (true) {
        MoneyManager* wallet = _moneyManager.Get();
        if (wallet == nullptr || player.Get() == nullptr) {
            co_return;
        }
        // A price already at zero on entry still leads to MoneyTaken(); an empty wallet just ends
        // the routine with the rest owed.
        if (wallet->Money() <= 0 || CurrentCost() <= 0) {
            if (CurrentCost() <= 0) {
                MoneyTaken();
            }
            co_return;
        }
        co_await engine::WaitUntil{[player] {
            return IsStill(player);
        }};
        // The wait can span many frames, so both references are looked up again before use.
        wallet = _moneyManager.Get();
        Player* payer = player.Get();
        if (wallet == nullptr || payer == nullptr) {
            co_return;
        }
        // With 20 owed and enough money, the portions are 1, 6, 11 and a last one cut to 2.
        portion = std::min(wallet->Money(), std::min(CurrentCost(), portion));
        SetCurrentCost(CurrentCost() - portion);
        wallet->TryTakeMoney(portion);
        ThrowBanknote(*payer);
        PlaySound("GiveMoney");
        Vibrate(Marlin::VibroType::ImpactSoft);
        portion += 5;
        OnCostChanged.Raise();
        // The last portion completes the purchase at once: a player who walks off in the pause
        // after it (or whose movement a camera focus locks) must not leave a paid zone locked.
        if (CurrentCost() <= 0) {
            MoneyTaken();
            co_return;
        }
        co_await engine::WaitForSeconds{0.05};
    }
}

void TackingMoneyZone::ThrowBanknote(Player& player) {
    engine::Engine& world = engine();
    if (cashTemplate.empty() || !world.HasTemplate(cashTemplate)) {
        return;
    }
    const glm::vec3 from =
        player.transform().position() + glm::vec3(0, 2, 0) + world.random().InsideUnitSphere();
    engine::GameObject* banknote = world.Instantiate(cashTemplate, from, world.random().RotationUniform());
    Cash* cash = banknote != nullptr ? banknote->GetComponent<Cash>() : nullptr;
    if (cash == nullptr) {
        return;
    }
    engine::Transform* target = TriggerTransform();
    const glm::vec3 to = target != nullptr ? target->position() : transform().position();
    cash->ScaleTo(glm::vec3(0.4f));
    // The object may be gone before the jump ends, so the callback holds a reference it can test.
    engine::Ref<engine::GameObject> made(banknote);
    cash->JumpTo(to).OnComplete([made] {
        if (engine::GameObject* object = made.Get()) {
            object->engine().Destroy(*object);
        }
    });
}

} // namespace prison
