/*
 * Times the render world's Render call on two crowds built once before the timed loop: jointed
 * figures, of which a chosen number may move, and loose boxes that stay still. Both set-ups fill
 * the active scene, run two frames outside the timing and then call Render directly, so the rest
 * of an engine step is not measured. The figure benchmarks share one body and differ only in the
 * argument that says how many figures move. Renderer counts are reported after the loop, which
 * lets a reader check that the scene has the intended size.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigureDef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderWorld.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// 200 built figures in a 20 x 10 block (about 4,000 mesh renderers on joint hierarchies), four
// looks so that they batch as a crowd does. One frame's draw-list work is the render world's
// Render hook; `moving` figures step forward before it.
void RunFigureDrawList(benchmark::State& state) {
    // Used below as an index limit into the 200 roots without a check, so a registered argument
    // must lie between 0 and 200.
    const auto moving = static_cast<std::size_t>(state.range(0));
    engine::Engine engine;
    const engine::FigureDef looks[] = {
        engine::FigureDef{.shirtColour = {0.1f, 0.2f, 0.6f, 1}, .headwear = engine::FigureHeadwear::Cap},
        engine::FigureDef{.shirtColour = {1.0f, 0.45f, 0.05f, 1}},
        engine::FigureDef{.height = 1.9f,
                          .shirtColour = {0.25f, 0.25f, 0.27f, 1},
                          .headwear = engine::FigureHeadwear::Helmet},
        engine::FigureDef{.height = 1.7f, .shirtColour = {0.2f, 0.7f, 0.3f, 1}},
    };
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 200; ++i) {
        auto& root = engine.activeScene().CreateObject("Figure");
        // Twenty columns along x and ten rows along z: figure 45 stands at x 5, z 2.
        root.transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        engine::BuildFigure(root, looks[i % 4]);
        roots.push_back(&root);
    }
    engine.StepFrames(2, 1.0f / 60.0f);
    auto& world = engine.System<engine::RenderWorld>();
    const engine::Time time;
    float z = 0;
    for (auto _ : state) {
        z += 0.01f;
        for (std::size_t i = 0; i < moving; ++i) {
            // z grows with each iteration, so a moving figure gets a new position rather than the
            // one it had. Setting it is part of the measured time.
            roots[i]->transform().SetLocalPosition({static_cast<float>(i % 20), 0, z});
        }
        world.Render(time);
        benchmark::DoNotOptimize(world.drawables().data());
    }
    state.counters["renderers"] = static_cast<double>(world.meshRenderers().size());
}

// Nothing moves: a still prison.
void BM_RenderWorldFrame200StillFigures(benchmark::State& state) {
    RunFigureDrawList(state);
}
BENCHMARK(BM_RenderWorldFrame200StillFigures)->Arg(0)->Unit(benchmark::kMicrosecond);

// One figure walks, ten walk, all 200 walk.
void BM_RenderWorldFrame200FiguresSomeWalking(benchmark::State& state) {
    RunFigureDrawList(state);
}
BENCHMARK(BM_RenderWorldFrame200FiguresSomeWalking)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// 4,000 loose mesh renderers (8 meshes, 4 materials, 32 batches) that stay where they are: one
// frame's draw-list work, the render world's Render hook.
void BM_RenderWorldFrame4000StillRenderers(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (int i = 0; i < 8; ++i) {
        meshes.push_back(engine::ShareMesh(engine::MakeBox({1.0f + i, 1, 1})));
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(std::make_shared<engine::Material>(std::to_string(i)));
    }
    for (int i = 0; i < 4000; ++i) {
        auto& o = engine.activeScene().CreateObject("r");
        o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        // The mesh changes with each object and the material after each run of eight, so all 32
        // pairs occur: object 13 takes mesh 5 and material 1. Dividing by 8 first matters, as i %
        // 4 would tie each mesh to one material. 4,000 objects give 125 per pair.
        o.AddComponent<engine::MeshRenderer>(meshes[static_cast<std::size_t>(i % 8)],
                                             materials[static_cast<std::size_t>((i / 8) % 4)]);
    }
    engine.StepFrames(2, 1.0f / 60.0f);
    auto& world = engine.System<engine::RenderWorld>();
    const engine::Time time;
    for (auto _ : state) {
        world.Render(time);
        benchmark::DoNotOptimize(world.drawables().data());
    }
    state.counters["renderers"] = static_cast<double>(world.meshRenderers().size());
    state.counters["drawables"] = static_cast<double>(world.drawables().size());
}
BENCHMARK(BM_RenderWorldFrame4000StillRenderers)->Unit(benchmark::kMicrosecond);

} // namespace
