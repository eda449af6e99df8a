#include "content/figures/RoleFigures.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "game/presentation/CharacterAnimationGraph.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Takes the gesture end calls, as gameplay does.
class GestureEnds : public engine::Component, public engine::AnimationEventReceiver {
public:
    int heard = 0;
    void OnAnimationEvent(std::string_view) override { ++heard; }
};

struct Crowd {
    engine::Engine engine;
    std::vector<engine::Animator*> animators;
    std::vector<engine::FigurePose*> poses;
};

// 200 figures of the six presets in a mix of states: walking, carrying while walking,
// working, handcuffed, asleep, and a few in each gesture.
void Populate(Crowd& crowd) {
    const auto graph = prison::MakeCharacterAnimationGraph();
    const engine::FigureDef defs[] = {content::GuardFigure(),  content::PrisonerFigure(),
                                      content::EscortFigure(), content::HelperFigure(),
                                      content::PorterFigure(), content::WorkerFigure()};
    const char* gestures[] = {"Pointing", "Threaten", "Crying", "Victory"};
    for (int i = 0; i < 200; ++i) {
        auto& root = crowd.engine.activeScene().CreateObject("Figure");
        root.transform().SetLocalPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        engine::BuildFigure(root, defs[i % 6]);
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetGraph(graph);
        root.AddComponent<GestureEnds>();
        crowd.poses.push_back(&root.AddComponent<engine::FigurePose>());
        crowd.animators.push_back(&animator);
        switch (i % 8) {
        case 0:
        case 1:
            animator.SetFloat("MoveState", 0.4f + 0.3f * static_cast<float>(i % 3));
            break;
        case 2:
            animator.SetFloat("MoveState", 1.0f);
            animator.SetBool("Carrying", true);
            break;
        case 3:
            animator.SetBool("Interacting", true);
            break;
        case 4:
            animator.SetBool("Handcuffs", true);
            animator.SetFloat("MoveState", 0.6f);
            break;
        case 5:
            animator.SetBool("Sleeping", true);
            break;
        case 6:
            animator.SetTrigger(gestures[(i / 8) % 4]);
            break;
        default:
            break; // idle
        }
    }
    crowd.engine.StepSeconds(0.5, kFrame);
}

// Posing alone: each figure reads its animator and sets its joints, as the late frame does.
void BM_Pose200Figures(benchmark::State& state) {
    Crowd crowd;
    Populate(crowd);
    for (auto _ : state) {
        for (auto* pose : crowd.poses) {
            pose->Advance(kFrame);
        }
    }
    benchmark::DoNotOptimize(crowd.poses.front()->weights());
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Pose200Figures)->Unit(benchmark::kMicrosecond);

// A whole frame of the same crowd: animators, posing, and the render world's draw list
// (about 4,000 renderers), with gestures retriggered now and then.
void BM_Frame200Figures(benchmark::State& state) {
    Crowd crowd;
    Populate(crowd);
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            crowd.animators[static_cast<std::size_t>(frame / 30) % crowd.animators.size()]->SetTrigger(
                "Threaten");
        }
        crowd.engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Frame200Figures)->Unit(benchmark::kMicrosecond);

} // namespace
