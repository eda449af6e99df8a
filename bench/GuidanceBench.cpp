#include "ShippedGame.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tutorial/NavMeshPointer.h"

#include <benchmark/benchmark.h>
#include <string>

// The path line's work for one frame in the shipped game: a navmesh path from the guard at the
// spawn to a goal and the line's points rebuilt from its corners. Timed through
// StartTargetingTransform, whose tracking routine draws once at its start, so the figure also
// holds stopping and starting that routine: an upper bound of the per-frame query.

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_PathLineFromTheGuardToAPlot(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    if (!bench::RegisterShippedGame(engine)) {
        state.SkipWithError("the shipped level does not load");
        return;
    }
    engine.LoadScene(content::kGameScene);
    engine.StepFrames(2, kDt);
    engine::Scene& scene = engine.activeScene();
    prison::NavMeshPointer* pointer = scene.FindObjectOfType<prison::NavMeshPointer>();
    // The first cell's plot (about 23 m of corridor away) and the farthest plot of the ground floor.
    engine::GameObject* near = scene.Find("BuyingZone_3");
    engine::GameObject* far = scene.Find("BuyingZone_10");
    if (pointer == nullptr || near == nullptr || far == nullptr) {
        state.SkipWithError("no path line or plots in the shipped game");
        return;
    }
    std::size_t corners = 0;
    bool toFar = false;
    for (auto _ : state) {
        pointer->StartTargetingTransform(toFar ? *far : *near);
        corners += pointer->LinePoints().size();
        toFar = !toFar;
    }
    if (corners == 0) {
        state.SkipWithError("the path line found no path");
        return;
    }
    state.counters["points"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathLineFromTheGuardToAPlot)->Unit(benchmark::kMicrosecond);

} // namespace
