#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/TestLevels.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A random point of the ground floor that lies on the navmesh (not in an obstacle).
glm::vec3 RandomGroundPoint(engine::Engine& engine, const engine::NavMesh& navMesh) {
    for (;;) {
        const glm::vec3 p{engine.random().Range(1.0f, 59.0f), 0.0f, engine.random().Range(1.0f, 39.0f)};
        if (navMesh.SamplePosition(p, 0.3f)) {
            return p;
        }
    }
}

// Building the navmesh of the two-floor level (60 x 40 ground floor, upper floor, ramp, obstacles).
void BM_NavMeshBuildTwoFloor60x40(benchmark::State& state) {
    const engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::NavMeshBuildResult built = engine::NavMesh::Build(level.geometry);
        if (!built.ok()) {
            state.SkipWithError("build failed");
            break;
        }
        benchmark::DoNotOptimize(built.navMesh.get());
        quiet.Clear();
    }
}
BENCHMARK(BM_NavMeshBuildTwoFloor60x40)->Unit(benchmark::kMillisecond);

// One frame (crowd step at 1/60 s and the copy to the transforms) with 200 agents walking across the
// ground floor; an agent that arrives gets a new destination, so all of them keep walking.
void CrowdStep(benchmark::State& state, engine::NavAvoidanceQuality quality) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::NavigationSystem& nav = engine.System<engine::NavigationSystem>();
    if (!nav.BuildNavMesh(engine::MakeTwoFloorTestLevel().geometry).ok()) {
        state.SkipWithError("build failed");
        return;
    }
    const engine::NavMesh& navMesh = *nav.navMesh();
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = engine.activeScene().CreateObject("agent");
        o.transform().SetPosition(RandomGroundPoint(engine, navMesh));
        agents.push_back(&o.AddComponent<engine::NavAgent>(engine::NavAgentDef{.avoidance = quality}));
        agents.back()->SetDestination(RandomGroundPoint(engine, navMesh));
    }
    engine.StepFrames(60, kDt); // every path found, everyone under way
    for (auto _ : state) {
        engine.Step(kDt);
        for (engine::NavAgent* agent : agents) {
            if (!agent->hasPath()) {
                agent->SetDestination(RandomGroundPoint(engine, navMesh));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_CrowdStep200Agents(benchmark::State& state) {
    CrowdStep(state, engine::NavAgentDef{}.avoidance);
}
BENCHMARK(BM_CrowdStep200Agents)->Unit(benchmark::kMillisecond);

// The same per avoidance quality (0 none, 1 low, 2 medium, 3 high).
void BM_CrowdStep200AgentsByQuality(benchmark::State& state) {
    CrowdStep(state, static_cast<engine::NavAvoidanceQuality>(state.range(0)));
}
BENCHMARK(BM_CrowdStep200AgentsByQuality)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A path query between two random ground points (snap both ends, search, straighten).
void BM_NavCalculatePath(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    const std::shared_ptr<engine::NavMesh> navMesh =
        engine::NavMesh::Build(engine::MakeTwoFloorTestLevel().geometry).navMesh;
    std::vector<glm::vec3> points;
    for (int i = 0; i < 256; ++i) {
        points.push_back(RandomGroundPoint(engine, *navMesh));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(navMesh->CalculatePath(points[i % 256], points[(i + 1) % 256]));
        ++i;
    }
}
BENCHMARK(BM_NavCalculatePath)->Unit(benchmark::kMicrosecond);

} // namespace
