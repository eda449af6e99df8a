#include "content/templates/GameTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"
#include "game/prisoners/KitchenInteractZone.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerStateNew.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

// A stress prison: N prisoners from the shipped templates (figures, animators, poses, chains,
// agents in the Detour crowd) on an 80 x 60 m yard, each going on need trips for ever: it
// reserves a place at a random one of ten self-serving counters (20 places each, 0.5 s a
// serving), walks there, queues, is served, walks to a random point of the yard and goes again.
// The bench drives the trips in place of the scheduler (which needs cells); everything else is
// the game's own code. Each frame is timed as the whole engine step, the render world's upkeep
// of its draw list included.

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCounters = 10;
constexpr int kPlaces = 20;
using Clock = std::chrono::steady_clock;

const char* const kTemplates[] = {"PrisonerA", "PrisonerB", "PrisonerC",
                                  "PrisonerD", "PrisonerE", "PrisonerF"};

struct StressPrison {
    engine::Engine engine;
    prison::PrisonInfo* prisonInfo = nullptr;
    std::vector<prison::KitchenInteractZone*> counters;
    std::vector<prison::PrisonerAI*> prisoners;
    std::vector<char> onTrip;
    int served = 0;

    glm::vec3 RandomYardPoint() {
        return {engine.random().Range(2.0f, 78.0f), 0.0f, engine.random().Range(2.0f, 36.0f)};
    }

    bool Build(int count) {
        engine.random().Seed(7);
        content::RegisterGameTemplates(engine, 0);
        engine::NavMeshGeometry yard;
        yard.AddQuad({0, 0, 0}, {80, 0, 0}, {80, 0, 60}, {0, 0, 60});
        if (!engine.System<engine::NavigationSystem>().BuildNavMesh(yard).ok()) {
            return false;
        }
        engine::Scene& scene = engine.activeScene();
        engine.BeginCreationBatch(scene);
        auto& playerObject = scene.CreateObject("Player");
        playerObject.transform().SetPosition({-50, 0, -50});
        auto& player = playerObject.AddComponent<prison::Player>();
        scene.container().BindInstance<prison::Player>(player);
        auto& root = scene.CreateObject("Prison");
        prisonInfo = &root.AddComponent<prison::PrisonInfo>();
        scene.container().BindInstance<prison::PrisonInfo>(*prisonInfo);
        for (int c = 0; c < kCounters; ++c) {
            auto& object = scene.CreateObject("BuyingZone_" + std::to_string(c + 1), &root);
            object.transform().SetPosition({4.0f + 8.0f * static_cast<float>(c), 0.0f, 58.0f});
            auto& counter = object.AddComponent<prison::KitchenInteractZone>();
            counter._interactDuraction = 0.5f;
            counter._maxStamina = 100;
            for (int p = 0; p < kPlaces; ++p) {
                auto& point = scene.CreateObject("OrderPoint " + std::to_string(p), &object);
                point.transform().SetLocalPosition({0.0f, 0.0f, -1.0f - 0.9f * static_cast<float>(p)});
                counter._orderPoints.emplace_back(&point);
            }
            auto& wait = scene.CreateObject("WaitPoint", &object);
            wait.transform().SetLocalPosition({2.0f, 0.0f, -1.0f - 0.9f * kPlaces});
            counter.WaitPoint = &wait;
            prisonInfo->_prisonerInteractZone.emplace_back(&counter);
            counters.push_back(&counter);
        }
        engine.EndCreationBatch(scene);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* made = engine.Instantiate(kTemplates[i % 6], RandomYardPoint());
            prison::PrisonerAI* prisoner =
                made != nullptr ? made->GetComponent<prison::PrisonerAI>() : nullptr;
            if (prisoner == nullptr) {
                return false;
            }
            prisoner->IsInCustody = true;
            prisoners.push_back(prisoner);
        }
        onTrip.assign(prisoners.size(), 0);
        engine.StepFrames(2, kDt);
        return true;
    }

    // What the scheduler would do: queue when idle, walk off into the yard once served.
    void Drive() {
        for (std::size_t i = 0; i < prisoners.size(); ++i) {
            prison::PrisonerAI* prisoner = prisoners[i];
            prison::PrisonerStateNew* state = prisoner->ActionState();
            if (onTrip[i] == 0) {
                onTrip[i] = prisoner->GoToQueue() ? 1 : 0;
            } else if (state != nullptr && state->ActionCompleted) {
                state->ActionCompleted = false;
                ++served;
                char* flag = &onTrip[i];
                prisoner->MoveTo(
                    RandomYardPoint(), [flag] { *flag = 0; }, 0.0f);
            }
        }
        if (engine.time().frameCount % 600 == 0) {
            for (prison::KitchenInteractZone* counter : counters) {
                engine.prefs().SetInt(counter->gameObject().name(), 100);
            }
        }
    }

    // One whole engine step: the simulation and the render world's upkeep of its draw list.
    double SimulatedFrame() {
        Drive();
        const Clock::time_point start = Clock::now();
        engine.Step(kDt);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    int Queued() const {
        int queued = 0;
        for (const prison::KitchenInteractZone* counter : counters) {
            queued += counter->QueueCount();
        }
        return queued;
    }
};

void BM_PrisonersStressFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    StressPrison prison;
    if (!prison.Build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the stress prison does not build");
        return;
    }
    for (int i = 0; i < 60 * 20; ++i) {
        prison.SimulatedFrame();
    }
    const int servedBefore = prison.served;
    for (auto _ : state) {
        state.SetIterationTime(prison.SimulatedFrame());
    }
    state.counters["servedPerSecond"] = (prison.served - servedBefore) / (1200.0 * kDt);
    int walking = 0;
    for (prison::PrisonerAI* prisoner : prison.prisoners) {
        walking += prisoner->agent() != nullptr && glm::length(prisoner->agent()->velocity()) > 0.5f ? 1 : 0;
    }
    state.counters["queued"] = prison.Queued();
    state.counters["walking"] = walking;
}
BENCHMARK(BM_PrisonersStressFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1200);

} // namespace
