#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderWorld.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Draw list of N renderers over 8 meshes and 4 materials (32 batches), as each frame rebuilds it.
void BM_RenderWorldRebuild(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (int i = 0; i < 8; ++i) {
        meshes.push_back(engine::ShareMesh(engine::MakeBox({1.0f + i, 1, 1})));
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(std::make_shared<engine::Material>(std::to_string(i)));
    }
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& o = engine.activeScene().CreateObject("r");
        o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        o.AddComponent<engine::MeshRenderer>(meshes[static_cast<std::size_t>(i % 8)],
                                             materials[static_cast<std::size_t>((i / 8) % 4)]);
    }
    auto& world = engine.System<engine::RenderWorld>();
    for (auto _ : state) {
        world.Rebuild();
        benchmark::DoNotOptimize(world.drawables().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderWorldRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One 60 Hz simulation step of 20 effects holding about 500 particles each.
void BM_ParticleSimulate(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        engine::ParticleEmitterDef def{.ratePerSecond = 250,
                                       .lifetimeSeconds = {1.5f, 2.5f},
                                       .startSpeed = {1, 3},
                                       .gravity = {0, -9.81f, 0},
                                       .shapeRadius = 0.2f,
                                       .maxParticles = 2000};
        systems.push_back(&engine.activeScene().CreateObject("fx").AddComponent<engine::ParticleSystem>(def));
    }
    for (int i = 0; i < 180; ++i) {
        for (auto* s : systems) {
            s->Simulate(1.0f / 60.0f);
        }
    }
    std::size_t particles = 0;
    for (auto _ : state) {
        particles = 0;
        for (auto* s : systems) {
            s->Simulate(1.0f / 60.0f);
            particles += s->particleCount();
        }
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(particles));
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

void BM_MakeRoundedBox(benchmark::State& state) {
    for (auto _ : state) {
        engine::Mesh m = engine::MakeRoundedBox({1, 1, 1}, 0.1f, 8);
        benchmark::DoNotOptimize(m.positions.data());
    }
}
BENCHMARK(BM_MakeRoundedBox)->Unit(benchmark::kMicrosecond);

} // namespace
