#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

// One frame of the shipped game scene's simulation (the engine's step, no drawing) while every
// cash pile sends banknotes to the guard and the guard pays into a buying zone. The piles and
// the zone are driven directly: each pile holds a practically endless count of banknotes over
// its heap's limit, so after the warm-up it pays one banknote a frame and about 110 of its
// banknotes are in the air at any time; the zone's price and the wallet are large enough for the
// payment to go on for the whole run.

namespace {

constexpr float kDt = 1.0f / 60.0f;

template <class T> std::vector<T*> AllOf(engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.roots()) {
        for (T* t : root->GetComponentsInChildren<T>(true)) {
            found.push_back(t);
        }
    }
    return found;
}

void BM_GameFrameWithBanknotesInFlightAndAPayment(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    auto level = content::ReadGameLevel(WARDEN_SOURCE_DIR "/assets/levels/prison.json");
    if (!level.ok()) {
        state.SkipWithError("the shipped level does not load");
        return;
    }
    content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
    engine.LoadScene(content::kGameScene);
    engine.StepFrames(2, kDt);
    engine::Scene& scene = engine.activeScene();
    auto* player = scene.container().Resolve<prison::Player>();
    auto* wallet = engine.container().Resolve<prison::MoneyManager>();
    if (player == nullptr || wallet == nullptr) {
        state.SkipWithError("no player or wallet");
        return;
    }

    const std::vector<prison::MoneyKeeper*> piles = AllOf<prison::MoneyKeeper>(scene);
    for (prison::MoneyKeeper* pile : piles) {
        pile->SetMoney(1000000000);
        engine.prefs().SetInt(pile->SavedValueKey(prison::MoneyKeeper::kOverLimitCashCountSuffix), 10000000);
        pile->StartInteract(*player);
    }
    prison::BuyingZone* zone = nullptr;
    for (prison::BuyingZone* candidate : AllOf<prison::BuyingZone>(scene)) {
        if (candidate->gameObject().name() == "BuyingZone_11") {
            zone = candidate;
        }
    }
    if (zone == nullptr || piles.empty()) {
        state.SkipWithError("no buying zone or cash piles");
        return;
    }
    zone->DefaultCost = 2000000000;
    engine.prefs().DeleteKey(zone->SavedValueKey(prison::TackingMoneyZone::kCurrentCostSuffix));
    wallet->AddMoney(1000000000);
    zone->StartInteract(*player);
    engine.StepSeconds(3.0, kDt); // until the flights overlap as much as they will

    for (auto _ : state) {
        engine.Step(kDt);
    }
    state.counters["piles"] = static_cast<double>(piles.size());
    state.counters["paying"] = zone->IsPaying() ? 1 : 0;
    int collecting = 0;
    for (prison::MoneyKeeper* pile : piles) {
        collecting += pile->IsCollecting() ? 1 : 0;
    }
    state.counters["collecting"] = collecting;
    state.counters["components"] = static_cast<double>(engine.liveComponentCount());
}
BENCHMARK(BM_GameFrameWithBanknotesInFlightAndAPayment)->Unit(benchmark::kMicrosecond);

} // namespace
