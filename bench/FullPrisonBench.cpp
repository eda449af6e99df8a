#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cells/Cell.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/staff/GuardianAI.h"
#include "game/staff/HelperAI.h"
#include "game/staff/PorterAI.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/zones/TackingMoneyZone.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The shipped game scene with everything bought and upgraded (every cell at its top level with
// its saved inmates restored into every bed, the receptionist and both counter workers hired),
// running on its own: prisoners go on need trips and queue at both counters, try their windows,
// leave at the end of their term and are replaced by new arrivals. The counters' stock is topped
// up every ten seconds (untimed) so that they keep serving. Each frame is timed as the whole
// engine step, the render world's upkeep of its draw list included (a bound on the simulation:
// with characters moving every frame, a second rebuild is no fair measure of that upkeep).

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBedsAtTopLevel = 4;
using Clock = std::chrono::steady_clock;

using bench::AllOf;

struct FullPrison {
    engine::Engine engine;
    std::vector<prison::PrisonerInteractZone*> counters;
    // Game time a frame, and whether the counters are topped up by hand (otherwise only the
    // porters restock them).
    float dt = kDt;
    bool topUp = true;

    bool Load() {
        if (!bench::RegisterShippedGame(engine)) {
            return false;
        }
        engine.prefs().SetInt("IsTutorialComplete", 1);
        engine.LoadScene(content::kGameScene);
        engine.StepFrames(2, kDt);
        // Everything paid and every bed saved as taken, then the scene again as a restart finds it.
        for (prison::TackingMoneyZone* zone : AllOf<prison::TackingMoneyZone>(engine.activeScene())) {
            engine.prefs().SetInt(zone->SavedValueKey(prison::TackingMoneyZone::kCurrentCostSuffix), 0);
        }
        for (prison::Cell* cell : AllOf<prison::Cell>(engine.activeScene())) {
            engine.prefs().SetInt(cell->SavedValueKey(prison::Cell::kPrisonerCountSuffix), kBedsAtTopLevel);
        }
        engine.LoadScene(content::kGameScene);
        engine.StepFrames(2, kDt);
        counters = AllOf<prison::PrisonerInteractZone>(engine.activeScene());
        return !counters.empty();
    }

    void TopUp() {
        if (topUp && engine.time().frameCount % 600 == 0) {
            for (prison::PrisonerInteractZone* counter : counters) {
                engine.prefs().SetInt(counter->gameObject().name(), counter->_maxStamina);
            }
        }
    }

    // One whole engine step: the simulation and the render world's upkeep of its draw list.
    double SimulatedFrame() {
        TopUp();
        const Clock::time_point start = Clock::now();
        engine.Step(dt);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    int Prisoners() { return static_cast<int>(AllOf<prison::PrisonerAI>(engine.activeScene()).size()); }
    int Jailed() {
        int jailed = 0;
        for (prison::Cell* cell : AllOf<prison::Cell>(engine.activeScene())) {
            jailed += static_cast<int>(cell->Prisoners.size());
        }
        return jailed;
    }
    int Queued() const {
        int queued = 0;
        for (const prison::PrisonerInteractZone* counter : counters) {
            queued += counter->QueueCount();
        }
        return queued;
    }
};

void BM_GameFrameFullPrison(benchmark::State& state) {
    engine::LogCapture quiet;
    FullPrison prison;
    if (!prison.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    const int jailedAtStart = prison.Jailed();
    for (int i = 0; i < 60 * 30; ++i) {
        prison.SimulatedFrame();
    }
    int queuedFrames = 0;
    for (auto _ : state) {
        state.SetIterationTime(prison.SimulatedFrame());
        queuedFrames += prison.Queued() > 0 ? 1 : 0;
    }
    state.counters["jailedAtStart"] = jailedAtStart;
    state.counters["prisoners"] = prison.Prisoners();
    state.counters["jailed"] = prison.Jailed();
    state.counters["framesWithAQueue"] = queuedFrames;
}
BENCHMARK(BM_GameFrameFullPrison)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// The same prison with its whole staff at work: two helpers repairing what prisoners break, two
// guardians standing by escape attempts, two porters restocking the counters (no stock is topped
// up by hand), and the path line drawn every frame from the guard at the hall to the far upper
// cell. The argument is the frames per game second: 30 is the autopilot's frame, 60 the window's.
void BM_GameFrameFullPrisonStaffed(benchmark::State& state) {
    engine::LogCapture quiet;
    FullPrison prison;
    prison.dt = 1.0f / static_cast<float>(state.range(0));
    prison.topUp = false;
    if (!prison.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    engine::Scene& scene = prison.engine.activeScene();
    const std::vector<prison::NavMeshPointer*> pointers = AllOf<prison::NavMeshPointer>(scene);
    engine::GameObject* farCell = nullptr;
    for (prison::Cell* cell : AllOf<prison::Cell>(scene)) {
        farCell = cell->gameObject().name() == "PrisonCell16" ? &cell->gameObject() : farCell;
    }
    if (pointers.empty() || farCell == nullptr) {
        state.SkipWithError("no path line or no upper cell");
        return;
    }
    pointers.front()->StartTargetingTransform(*farCell);
    // Every staff member with its home: one away from home is at work.
    std::vector<std::pair<const engine::GameObject*, glm::vec3>> staff;
    for (const auto* helper : AllOf<prison::HelperAI>(scene)) {
        staff.emplace_back(&helper->gameObject(), helper->StartPosition());
    }
    for (const auto* porter : AllOf<prison::PorterAI>(scene)) {
        staff.emplace_back(&porter->gameObject(), porter->StartPosition());
    }
    for (const auto* guardian : AllOf<prison::GuardianAI>(scene)) {
        staff.emplace_back(&guardian->gameObject(), guardian->StartPosition());
    }
    const auto staffAway = [&staff] {
        int away = 0;
        for (const auto& [member, home] : staff) {
            away += glm::distance(member->transform().position(), home) > 1.0f ? 1 : 0;
        }
        return away;
    };
    // Two minutes of game time to fill the queues and break the first windows.
    for (int i = 0, n = static_cast<int>(state.range(0)) * 120; i < n; ++i) {
        prison.SimulatedFrame();
    }
    double staffAwayFrames = 0;
    double lineFrames = 0;
    for (auto _ : state) {
        state.SetIterationTime(prison.SimulatedFrame());
        staffAwayFrames += staffAway() > 0 ? 1 : 0;
        lineFrames += pointers.front()->LinePoints().size() >= 2 ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["staff"] = static_cast<double>(staff.size());
    state.counters["framesWithStaffAway"] = staffAwayFrames / frames;
    state.counters["framesWithTheLine"] = lineFrames / frames;
    state.counters["prisoners"] = prison.Prisoners();
    state.counters["jailed"] = prison.Jailed();
}
BENCHMARK(BM_GameFrameFullPrisonStaffed)
    ->Arg(30)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000);

// Heap allocations and frees of 10,000 frames of the full prison after a minute of warm-up, in
// windows of 1,000 frames: the blocks still held at the end of each window (allocations minus
// frees since the warm-up) must not grow from window to window.
void BM_GameFrameFullPrisonAllocations(benchmark::State& state) {
    engine::LogCapture quiet;
    FullPrison prison;
    if (!prison.Load()) {
        state.SkipWithError("the shipped game scene does not load");
        return;
    }
    for (int i = 0; i < 60 * 60; ++i) {
        prison.SimulatedFrame();
    }
    std::vector<std::int64_t> held;
    std::vector<int> inmates;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        alloc_count::Enable(true);
        const alloc_count::Counts before = alloc_count::Read();
        for (int window = 0; window < 10; ++window) {
            for (int i = 0; i < 1000; ++i) {
                prison.TopUp();
                prison.engine.Step(kDt);
            }
            const alloc_count::Counts now = alloc_count::Read();
            held.push_back((now.allocations - before.allocations) - (now.frees - before.frees));
            inmates.push_back(prison.Prisoners());
        }
        allocations = alloc_count::Read().allocations - before.allocations;
        alloc_count::Enable(false);
    }
    const auto [lowest, highest] = std::minmax_element(held.begin(), held.end());
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / 10000.0;
    state.counters["heldAfter1000"] = static_cast<double>(held.front());
    state.counters["heldAfter10000"] = static_cast<double>(held.back());
    state.counters["heldLowest"] = static_cast<double>(*lowest);
    state.counters["heldHighest"] = static_cast<double>(*highest);
    for (std::size_t i = 0; i < held.size(); ++i) {
        state.counters["held" + std::to_string(i + 1)] = static_cast<double>(held[i]);
        state.counters["prisoners" + std::to_string(i + 1)] = inmates[i];
    }
}
BENCHMARK(BM_GameFrameFullPrisonAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
