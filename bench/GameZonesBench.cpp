#include "ShippedGame.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Frames of the shipped game scene's simulation while the cash piles send banknotes to the guard
// and the guard pays into a buying zone; the piles and the zone are driven directly.
//
// A frame is timed as the engine's whole step. That includes the render world's hook, which keeps
// the draw list and refreshes only the matrices of the renderers that moved (the banknotes in the
// air), so the figure is the simulation plus that refresh, an upper bound of the simulation.

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

using bench::AllOf;

struct GameScene {
    engine::Engine engine;
    prison::Player* player = nullptr;
    prison::MoneyManager* wallet = nullptr;
    std::vector<prison::MoneyKeeper*> piles;
    prison::BuyingZone* zone = nullptr;

    bool Load() {
        if (!bench::RegisterShippedGame(engine)) {
            return false;
        }
        engine.LoadScene(content::kGameScene);
        engine.StepFrames(2, kDt);
        engine::Scene& scene = engine.activeScene();
        player = scene.container().Resolve<prison::Player>();
        wallet = engine.container().Resolve<prison::MoneyManager>();
        piles = AllOf<prison::MoneyKeeper>(scene);
        for (prison::BuyingZone* candidate : AllOf<prison::BuyingZone>(scene)) {
            if (candidate->gameObject().name() == "BuyingZone_11") {
                zone = candidate;
            }
        }
        return player != nullptr && wallet != nullptr && zone != nullptr && !piles.empty();
    }

    // A payment that lasts: a price and a wallet far beyond what a run can pay.
    void StartPayment() {
        zone->DefaultCost = 2000000000;
        engine.prefs().DeleteKey(zone->SavedValueKey(prison::TackingMoneyZone::kCurrentCostSuffix));
        wallet->AddMoney(1000000000);
        zone->StartInteract(*player);
    }

    // One frame's step, in seconds.
    double SimulatedFrame() {
        const Clock::time_point start = Clock::now();
        engine.Step(kDt);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// Every pile's full heap in the air at once (20 + 12 + 12 + 20 banknotes, sent about 1.1 s after
// the piles start and landing from 1.6 s on) while the payment goes on: each pass of the loop
// fills the heaps, starts the four collections untimed, and times the frames from 1.1 to 1.5 s.
void BM_GameFrameEveryHeapInFlightAndAPayment(benchmark::State& state) {
    engine::LogCapture quiet;
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    game.StartPayment();
    for (auto _ : state) {
        for (prison::MoneyKeeper* pile : game.piles) {
            pile->StopInteract(*game.player);
            pile->SetMoney(100000);
            pile->SetActiveCashModelsCount(pile->LimitCashCount());
            pile->StartInteract(*game.player);
        }
        game.engine.StepSeconds(1.1, kDt);
        double simulated = 0;
        for (int i = 0; i < 24; ++i) {
            simulated += game.SimulatedFrame();
        }
        state.SetIterationTime(simulated / 24.0);
    }
    state.counters["paying"] = game.zone->IsPaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrameEveryHeapInFlightAndAPayment)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(40);

// The heaviest stream there is: every pile paying one banknote a frame from a practically
// endless count over its heap's limit, so about 110 banknotes of each pile are in the air.
void BM_GameFrameEndlessStreamsAndAPayment(benchmark::State& state) {
    engine::LogCapture quiet;
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    for (prison::MoneyKeeper* pile : game.piles) {
        pile->SetMoney(1000000000);
        game.engine.prefs().SetInt(pile->SavedValueKey(prison::MoneyKeeper::kOverLimitCashCountSuffix),
                                   10000000);
        pile->StartInteract(*game.player);
    }
    game.StartPayment();
    game.engine.StepSeconds(3.0, kDt);
    for (auto _ : state) {
        state.SetIterationTime(game.SimulatedFrame());
    }
    int collecting = 0;
    for (prison::MoneyKeeper* pile : game.piles) {
        collecting += pile->IsCollecting() ? 1 : 0;
    }
    state.counters["collecting"] = collecting;
    state.counters["paying"] = game.zone->IsPaying() ? 1 : 0;
}
BENCHMARK(BM_GameFrameEndlessStreamsAndAPayment)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The scene with the guard standing at the spawn and nothing paid or collected.
void BM_GameFrameIdle(benchmark::State& state) {
    engine::LogCapture quiet;
    GameScene game;
    if (!game.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    game.engine.StepSeconds(1.0, kDt);
    for (auto _ : state) {
        state.SetIterationTime(game.SimulatedFrame());
    }
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
