/*
 * Collects two lists while the game runs and merges them into one CSV text on request. On creation
 * it finds the wallet, the piles and the unpaid zones; after that, frames add samples and the
 * zones' own events add purchases. Both lists are appended in game-time order, which the merge in
 * Csv relies on.
 */
#include "game/autopilot/PurchaseTimeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/level/MoneyManager.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/TackingMoneyZone.h"

#include <cstdio>

namespace prison {

void PurchaseTimeline::OnCreate() {
    engine::Scene& scene = gameObject().scene();
    _wallet = scene.container().Resolve<MoneyManager>();
    for (MoneyKeeper* pile : scene.FindObjectsOfType<MoneyKeeper>(true)) {
        _piles.emplace_back(pile);
    }
    for (TackingMoneyZone* zone : scene.FindObjectsOfType<TackingMoneyZone>(true)) {
        if (zone->AllMoneyTaken()) {
            continue;
        }
        // The callback holds a Ref and not the raw pointer, so it can tell when the zone is gone.
        const engine::Ref<TackingMoneyZone> ref(zone);
        zone->OnMoneyTaken.Subscribe(engine::Ref<engine::Object>(this), [this, ref] {
            const TackingMoneyZone* paid = ref.Get();
            if (paid == nullptr) {
                return;
            }
            const MoneyManager* wallet = _wallet.Get();
            _purchases.push_back({time().time, paid->GetSaveKey(), paid->GetDefaultCost(),
                                  wallet != nullptr ? wallet->Money() : 0});
        });
    }
    // The first sample is due at once, so the first frame takes it.
    _nextSample = time().time;
}

void PurchaseTimeline::OnFrame() {
    if (time().time >= _nextSample) {
        TakeSample();
        // Steps from the due time, not from the current one, so late frames don't shift the grid:
        // due at 10, taken at 10.3, next due at 20.
        _nextSample += kSampleSeconds;
    }
}

long long PurchaseTimeline::Piles() const {
    long long money = 0;
    for (const engine::Ref<MoneyKeeper>& ref : _piles) {
        if (const MoneyKeeper* pile = ref.Get()) {
            money += pile->Money();
        }
    }
    return money;
}

void PurchaseTimeline::TakeSample() {
    const MoneyManager* wallet = _wallet.Get();
    _samples.push_back({time().time, wallet != nullptr ? wallet->Money() : 0, Piles()});
}

std::string PurchaseTimeline::Csv() const {
    std::string csv = "seconds,event,zone,price,wallet,piles\n";
    char line[160];
    // Shared by all calls of the lambda below, so each purchase is written once. The comparison is
    // strict: a purchase at the very second of a sample comes after it.
    std::size_t next = 0;
    const auto purchasesBefore = [&](double seconds) {
        for (; next < _purchases.size() && _purchases[next].seconds < seconds; ++next) {
            const Purchase& bought = _purchases[next];
            std::snprintf(line, sizeof line, "%.2f,purchase,%s,%d,%d,\n", bought.seconds, bought.zone.c_str(),
                          bought.price, bought.wallet);
            csv += line;
        }
    };
    for (const Sample& sample : _samples) {
        purchasesBefore(sample.seconds);
        std::snprintf(line, sizeof line, "%.2f,sample,,,%d,%lld\n", sample.seconds, sample.wallet,
                      sample.piles);
        csv += line;
    }
    // Writes the purchases made after the last sample; the bound lies beyond any game time.
    purchasesBefore(1e300);
    return csv;
}

} // namespace prison
