/*
 * Checks that money is neither made nor lost: what was held at the start plus what was earned must
 * equal what is held now plus what was spent. Begin records the start and subscribes to the piles'
 * earnings; each later Check adds up the spending from the zones' falling costs and compares both
 * sides.
 */
#include "game/autopilot/MoneyLedger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/MoneyManager.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/TackingMoneyZone.h"

namespace prison {

void MoneyLedger::Begin() {
    // A second call would subscribe again and count each earning twice.
    if (_begun) {
        return;
    }
    _begun = true;
    engine::Scene& scene = gameObject().scene();
    _wallet = scene.container().Resolve<MoneyManager>();
    for (MoneyKeeper* pile : scene.FindObjectsOfType<MoneyKeeper>(true)) {
        _piles.emplace_back(pile);
        pile->OnMoneyEarned.Subscribe(engine::Ref<engine::Object>(this),
                                      [this](int count) { _earned += count; });
    }
    for (TackingMoneyZone* zone : scene.FindObjectsOfType<TackingMoneyZone>(true)) {
        _zones.push_back({engine::Ref<TackingMoneyZone>(zone), zone->CurrentCost()});
    }
    // Comes last, since held() adds up the wallet and piles gathered above.
    _start = held();
}

long long MoneyLedger::held() const {
    long long money = 0;
    if (const MoneyManager* wallet = _wallet.Get()) {
        money += wallet->Money();
    }
    for (const engine::Ref<MoneyKeeper>& pile : _piles) {
        if (const MoneyKeeper* p = pile.Get()) {
            money += p->Money();
        }
    }
    return money;
}

std::optional<std::string> MoneyLedger::Check() {
    if (!_begun) {
        return std::nullopt;
    }
    for (Zone& entry : _zones) {
        const TackingMoneyZone* zone = entry.zone.Get();
        if (zone == nullptr) {
            continue;
        }
        const int cost = zone->CurrentCost();
        // A cost going from 100 to 70 means 30 was paid in. A rise is not spending and only
        // becomes the new base.
        if (cost < entry.cost) {
            _spent += entry.cost - cost;
        }
        entry.cost = cost;
    }
    const long long now = held();
    // Starting with 50 and earning 30 balances with 60 held and 20 spent.
    if (_start + _earned == now + _spent) {
        return std::nullopt;
    }
    return "money is not conserved: at the start " + std::to_string(_start) + " + earned " +
           std::to_string(_earned) + " = " + std::to_string(_start + _earned) + ", but held " +
           std::to_string(now) + " + spent " + std::to_string(_spent) + " = " + std::to_string(now + _spent);
}

} // namespace prison
