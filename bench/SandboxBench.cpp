#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sandbox/SandboxCatalog.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

const sandbox::SandboxScene& SceneAt(const benchmark::State& state) {
    return sandbox::SandboxCatalog::Builtin().scenes().at(static_cast<std::size_t>(state.range(0)));
}

// One argument per catalogue scene, in catalogue order.
void EveryScene(benchmark::internal::Benchmark* b) {
    const auto count = static_cast<int>(sandbox::SandboxCatalog::Builtin().scenes().size());
    for (int i = 0; i < count; ++i) {
        b->Arg(i);
    }
}

// Loading a sandbox scene: its builder, navmesh builds and every component's creation.
void BM_SandboxSceneLoad(benchmark::State& state) {
    const sandbox::SandboxScene& scene = SceneAt(state);
    state.SetLabel(scene.name);
    engine::LogCapture quiet;
    engine::Engine engine;
    sandbox::RegisterSandboxScenes(engine);
    const std::string name = sandbox::SandboxSceneName(scene.name);
    for (auto _ : state) {
        engine.LoadScene(name);
        quiet.Clear();
    }
}
BENCHMARK(BM_SandboxSceneLoad)->Apply(EveryScene)->Unit(benchmark::kMillisecond);

// One frame of 1/60 s of a running sandbox scene, after two seconds of warm-up (the frame the
// headless front end and the tests run).
void BM_SandboxSceneFrame(benchmark::State& state) {
    const sandbox::SandboxScene& scene = SceneAt(state);
    state.SetLabel(scene.name);
    engine::LogCapture quiet;
    engine::Engine engine;
    sandbox::RegisterSandboxScenes(engine);
    engine.LoadScene(sandbox::SandboxSceneName(scene.name));
    engine.StepFrames(120, kDt);
    for (auto _ : state) {
        engine.Step(kDt);
    }
    state.counters["components"] = static_cast<double>(engine.liveComponentCount());
}
BENCHMARK(BM_SandboxSceneFrame)->Apply(EveryScene)->Unit(benchmark::kMicrosecond);

} // namespace
