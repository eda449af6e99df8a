#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <memory>

// The shipped level from its file to a built scene: read and check the JSON, build the "Game"
// scene (every node's objects and components, the interface, the navmesh) and run its creation.

namespace {

const std::filesystem::path kLevel =
    std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile;

void BM_LevelReadAndCheck(benchmark::State& state) {
    for (auto _ : state) {
        auto level = content::ReadGameLevel(kLevel);
        benchmark::DoNotOptimize(level.ok());
    }
}
BENCHMARK(BM_LevelReadAndCheck)->Unit(benchmark::kMillisecond);

void BM_LevelLoadToBuiltScene(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        // Making and tearing down the engine is not part of the load.
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        auto level = content::ReadGameLevel(kLevel);
        content::RegisterScenes(*engine, std::make_shared<const prison::Level>(std::move(level.value())));
        engine->LoadScene(content::kGameScene);
        benchmark::DoNotOptimize(engine->liveComponentCount());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoadToBuiltScene)->Unit(benchmark::kMillisecond);

} // namespace
