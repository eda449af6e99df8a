#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 500 objects, each with a position tween that never ends (yoyo forever, so the set stays the same).
void StartMovers(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = engine.activeScene().CreateObject("mover");
        o.transform().SetPosition({static_cast<float>(i), 0, 0});
        engine::tweens::Move(o.transform(), {static_cast<float>(i), 5, 3},
                             1.0f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// One whole engine frame per iteration, with 500 position tweens advancing.
void BM_Advance500Tweens(benchmark::State& state) {
    engine::Engine engine;
    StartMovers(engine, 500);
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Advance500Tweens)->Unit(benchmark::kMicrosecond);

// Starting 500 position tweens and letting each advance once (creation, start-value reads, kill).
void BM_Start500Tweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        objects.push_back(&engine.activeScene().CreateObject("mover"));
    }
    engine.System<engine::TweenManager>().SetCapacity(500, 0);
    for (auto _ : state) {
        for (engine::GameObject* o : objects) {
            engine::tweens::Move(o->transform(), {1, 2, 3}, 0.0f);
        }
        engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Start500Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
