/*
 * Times two per-frame costs: stepping an engine full of animators that share one graph, and
 * updating a camera brain over many virtual cameras. Each benchmark builds its scene and runs one
 * update before the timed loop, which keeps first-frame work out of the result. Inside the loop
 * the inputs change on every pass, and a trigger or priority change comes in at fixed intervals.
 */
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

class Footsteps : public engine::Component, public engine::AnimationEventReceiver {
public:
    int heard = 0;
    void OnAnimationEvent(std::string_view) override { ++heard; }
};

// Idle carries no condition. With the values the benchmark writes, MoveState 1.0 and IsLaying
// false, Walk's test 1.0 > 0.1 holds and Lying's does not.
std::shared_ptr<engine::AnimationGraph> WalkerGraph() {
    auto g = std::make_shared<engine::AnimationGraph>("Walker");
    g->AddBool("IsLaying").AddFloat("MoveState");
    g->AddLoop({.name = "Lying", .conditions = {engine::AnimatorCondition::IsTrue("IsLaying")}});
    g->AddLoop({.name = "Walk",
                .lengthSeconds = 1,
                .conditions = {engine::AnimatorCondition::Greater("MoveState", 0.1f)},
                .events = {{0.25f, "OnFootstep"}, {0.75f, "OnFootstep"}}});
    g->AddLoop({.name = "Idle", .lengthSeconds = 3});
    g->AddOneShot(
        {.name = "Threaten", .trigger = "Threaten", .lengthSeconds = 1.2f, .endHandler = "OnThreatenEnd"});
    return g;
}

// One frame of 1,000 walking animators (two footstep events per second each), with the
// parameters written every frame as game code does.
void BM_Animate1000Animators(benchmark::State& state) {
    engine::Engine engine;
    auto graph = WalkerGraph();
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine.activeScene().CreateObject("Prisoner");
        auto& a = o.AddComponent<engine::Animator>();
        o.AddComponent<Footsteps>();
        a.SetGraph(graph);
        animators.push_back(&a);
    }
    engine.Step(0.016f);
    long long frame = 0;
    for (auto _ : state) {
        for (auto* a : animators) {
            a->SetFloat("MoveState", 1.0f);
            a->SetBool("IsLaying", false);
        }
        // Every 60th frame one animator gets the gesture: frame 60 picks index 60, frame 1020
        // picks 1020 % 1000 = 20.
        if (++frame % 60 == 0) {
            animators[static_cast<std::size_t>(frame) % animators.size()]->SetTrigger("Threaten");
        }
        engine.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Animate1000Animators)->Unit(benchmark::kMicrosecond);

// A brain choosing among 50 virtual cameras that follow and look at a moving target, blending
// between two of them all the time.
void BM_CameraBrainUpdate50VirtualCameras(benchmark::State& state) {
    engine::Engine engine;
    auto& main = engine.activeScene().CreateObject("Main Camera");
    main.AddComponent<engine::Camera>();
    auto& brain = main.AddComponent<engine::CameraBrain>();
    auto& target = engine.activeScene().CreateObject("Player");
    std::vector<engine::VirtualCamera*> cameras;
    for (int i = 0; i < 50; ++i) {
        auto& o = engine.activeScene().CreateObject("Virtual");
        auto& v = o.AddComponent<engine::VirtualCamera>();
        // Priorities run from 0 to 6, so several cameras tie for the highest at the start.
        v.SetPriority(i % 7);
        v.SetFollow(&target);
        v.SetLookAt(&target);
        v.followOffset().offset = {static_cast<float>(i), 8, -6};
        v.followOffset().dampingSeconds = {0.5f, 0.5f, 0.5f};
        cameras.push_back(&v);
    }
    brain.ManualUpdate(0.016f);
    long long frame = 0;
    for (auto _ : state) {
        // Moving the target every pass keeps the damped follow from settling.
        target.transform().Translate({0.01f, 0, 0.02f});
        // The new priority grows with the frame number, so the latest camera outranks all earlier
        // ones: frame 30 gives camera 1 priority 130, frame 60 gives camera 2 priority 160.
        if (++frame % 30 == 0) {
            cameras[static_cast<std::size_t>(frame / 30) % cameras.size()]->SetPriority(
                100 + static_cast<int>(frame));
        }
        // Drives the brain directly, without an engine step, so other systems add nothing to the
        // time.
        brain.ManualUpdate(0.016f);
    }
    benchmark::DoNotOptimize(main.transform().position());
}
BENCHMARK(BM_CameraBrainUpdate50VirtualCameras)->Unit(benchmark::kMicrosecond);

} // namespace
