/*
 * Measures the cost of physics steps and character movement in scenes that are filled once and
 * then stepped many times. Yard moves plain colliders by writing their transforms, while Patrol
 * moves guards through CharacterController::Move against walls and a floor. In both, movement
 * comes first and PhysicsStep follows, so the step sees the new positions, and some untimed steps
 * run before measuring starts. The yard runs with either broadphase on the same kind of scene, and
 * a separate corridor benchmark times Move alone, with no physics step.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Adds enter, stay and exit callbacks into one number. It sits on zones and walkers alike, so a
// moment delivered to both sides of a pair adds two to the total.
class MomentCounter : public engine::Component {
public:
    long long moments = 0;

protected:
    void OnTriggerEnter(engine::Collider&) override { ++moments; }
    void OnTriggerStay(engine::Collider&) override { ++moments; }
    void OnTriggerExit(engine::Collider&) override { ++moments; }
};

// A yard 80 m square: 150 trigger zones (boxes, turned boxes, spheres, capsules, 1-6 m across)
// and 200 characters (capsule bodies) walking in straight lines and turning back at the fence.
struct Yard {
    // Must stay the first member: members are initialised in declaration order, and `world` is a
    // reference obtained from this engine.
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    // Parallel to `velocities`: index i in both belongs to the same walker, so the two must grow
    // together.
    std::vector<engine::GameObject*> walkers;
    std::vector<glm::vec3> velocities;
    std::vector<MomentCounter*> counters;
    engine::Time tick;

    explicit Yard(engine::PhysicsWorld::Broadphase broadphase) {
        world.SetBroadphase(broadphase);
        // Walk and PhysicsStep both work from this tick, so simulated time advances by one fixed
        // step however long the real step takes.
        tick.deltaTime = tick.fixedDeltaTime;
        engine::Random& random = engine.random();
        auto& scene = engine.activeScene();
        for (int i = 0; i < 150; ++i) {
            auto& zone = scene.CreateObject("Zone");
            zone.transform().SetPosition(
                glm::vec3(random.Range(-40.0f, 40.0f), 1, random.Range(-40.0f, 40.0f)));
            engine::Collider* c = nullptr;
            // The remainder is 0 to 3, with 3 falling to the default, so `c` is set on every path
            // before it is dereferenced below. Over 150 zones this gives 38 upright boxes, 38
            // turned boxes, 37 spheres and 37 capsules.
            switch (i % 4) {
            case 0:
                c = &zone.AddComponent<engine::BoxCollider>(
                    glm::vec3(0), glm::vec3(random.Range(1.0f, 6.0f), 3, random.Range(1.0f, 6.0f)));
                break;
            case 1:
                zone.transform().SetEulerAngles(glm::vec3(0, random.Range(0.0f, 90.0f), 0));
                c = &zone.AddComponent<engine::BoxCollider>(
                    glm::vec3(0), glm::vec3(random.Range(1.0f, 6.0f), 3, random.Range(1.0f, 6.0f)));
                break;
            case 2:
                c = &zone.AddComponent<engine::SphereCollider>(glm::vec3(0), random.Range(0.5f, 3.0f));
                break;
            default:
                c = &zone.AddComponent<engine::CapsuleCollider>(glm::vec3(0), random.Range(0.5f, 2.0f), 4.0f);
                break;
            }
            c->isTrigger = true;
            counters.push_back(&zone.AddComponent<MomentCounter>());
        }
        for (int i = 0; i < 200; ++i) {
            auto& walker = scene.CreateObject("Walker");
            walker.transform().SetPosition(
                glm::vec3(random.Range(-40.0f, 40.0f), 1, random.Range(-40.0f, 40.0f)));
            // Walkers have only a collider flagged as a character and no controller, so nothing in
            // Walk stops or deflects them and the timing holds no collide-and-slide work.
            walker.AddComponent<engine::CapsuleCollider>(glm::vec3(0), 0.4f, 1.8f).isCharacter = true;
            counters.push_back(&walker.AddComponent<MomentCounter>());
            // The point lies anywhere inside the circle and is not normalised, so walkers differ
            // in speed as well as direction, up to 3 m/s. The circle's y becomes world z.
            const glm::vec2 heading = random.InsideUnitCircle();
            velocities.push_back(glm::vec3(heading.x, 0, heading.y) * 3.0f);
            walkers.push_back(&walker);
        }
    }
    void Walk() {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            engine::Transform& t = walkers[i]->transform();
            glm::vec3 p = t.localPosition() + velocities[i] * tick.fixedDeltaTime;
            if (p.x < -40 || p.x > 40 || p.z < -40 || p.z > 40) {
                // Reverses both axes, so the walker retraces its line. The position just past the
                // fence is still stored; with a step of 0.06 m, x goes from 39.98 to 40.04, and
                // the next call brings it back to about 39.98.
                velocities[i] = -velocities[i];
            }
            t.SetLocalPosition(p);
        }
    }
    // Sums all 350 counters on demand. RunYard calls it only outside the timed loop, so the
    // summing is not measured.
    long long moments() const {
        long long n = 0;
        for (auto* c : counters) {
            n += c->moments;
        }
        return n;
    }
};

// One physics step (overlaps, comparison, dispatch of every moment) after the 200 walkers moved.
void RunYard(benchmark::State& state, engine::PhysicsWorld::Broadphase broadphase) {
    Yard yard(broadphase);
    // Runs 100 untimed steps so that the first step, where every initial overlap is new, does not
    // weigh on the result.
    for (int i = 0; i < 100; ++i) {
        yard.Walk();
        yard.world.PhysicsStep(yard.tick);
    }
    // Moments from the warm-up are already in the counters, so this baseline is subtracted later.
    const long long before = yard.moments();
    std::size_t overlaps = 0;
    for (auto _ : state) {
        // Moving the walkers is inside the timed loop, so its cost is part of the result for both
        // broadphases.
        yard.Walk();
        yard.world.PhysicsStep(yard.tick);
        overlaps += yard.world.overlapCount();
    }
    // Both totals are divided by the iteration count to give averages per step, which makes runs
    // of different length comparable. Matching averages between the two broadphases also hint that
    // they find the same overlaps.
    const double steps = static_cast<double>(state.iterations());
    state.counters["overlaps"] = static_cast<double>(overlaps) / steps;
    state.counters["moments"] = static_cast<double>(yard.moments() - before) / steps;
}

void BM_PhysicsTick200Characters150Triggers(benchmark::State& state) {
    RunYard(state, engine::PhysicsWorld::Broadphase::Grid);
}
BENCHMARK(BM_PhysicsTick200Characters150Triggers)->Unit(benchmark::kMicrosecond);

// The same step testing every trigger against every character: the reference the grid must beat.
void BM_PhysicsTick200Characters150TriggersBruteForce(benchmark::State& state) {
    RunYard(state, engine::PhysicsWorld::Broadphase::BruteForce);
}
BENCHMARK(BM_PhysicsTick200Characters150TriggersBruteForce)->Unit(benchmark::kMicrosecond);

// One frame's Move of a player walking diagonally along a corridor of 100 wall boxes on a floor.
void BM_CharacterControllerMoveAlongWalls(benchmark::State& state) {
    engine::Engine engine;
    auto& scene = engine.activeScene();
    auto& floor = scene.CreateObject("Floor");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
    floor.transform().SetPosition(glm::vec3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(400, 1, 400));
    for (int i = 0; i < 100; ++i) {
        auto& wall = scene.CreateObject("Wall");
        // Even i goes left and odd i right, and each pair advances 4 m, the length of a wall, so
        // the walls join end to end. For i = 7 the wall is at x = 2, z = 12. The inner faces are
        // at x = -1.5 and 1.5, and the last pair ends at z = 198.
        wall.transform().SetPosition(
            glm::vec3(i % 2 == 0 ? -2.0f : 2.0f, 1.5f, static_cast<float>(i / 2) * 4.0f));
        wall.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(1, 3, 4));
    }
    auto& player = scene.CreateObject("Player");
    player.transform().SetPosition(glm::vec3(0, 0.02f, 0));
    auto& controller = player.AddComponent<engine::CharacterController>();
    float z = 0;
    for (auto _ : state) {
        // The x part keeps pressing the player into the right-hand walls, the small downward part
        // keeps it against the floor, and the z part carries it along the corridor.
        controller.Move(glm::vec3(0.08f, -0.02f, 0.06f));
        z = player.transform().position().z;
        // Returns to the start before the walls end at z = 198; beyond that, Move would be timed
        // without walls to slide on.
        if (z > 190.0f) {
            player.transform().SetPosition(glm::vec3(0, 0.02f, 0));
        }
    }
    benchmark::DoNotOptimize(z);
}
BENCHMARK(BM_CharacterControllerMoveAlongWalls)->Unit(benchmark::kMicrosecond);

} // namespace

// `count` guards walking with character controllers in the yard of 150 trigger zones, on a
// floor between 40 wall boxes, turning back at the fence: one frame is every Move (obstacle
// query, collide and slide) and one physics step.
struct Patrol {
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.System<engine::PhysicsWorld>();
    std::vector<engine::CharacterController*> guards;
    std::vector<glm::vec3> velocities;
    engine::Time tick;

    explicit Patrol(int count) {
        tick.deltaTime = tick.fixedDeltaTime;
        engine::Random& random = engine.random();
        auto& scene = engine.activeScene();
        auto& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition(glm::vec3(0, -0.5f, 0));
        // Reaches 45 m from the centre, 5 m past the fence, so a guard that steps over the line
        // before turning still has floor under it.
        floor.AddComponent<engine::BoxCollider>(glm::vec3(0), glm::vec3(90, 1, 90));
        for (int i = 0; i < 40; ++i) {
            auto& wall = scene.CreateObject("Wall");
            wall.transform().SetPosition(
                glm::vec3(random.Range(-38.0f, 38.0f), 1.5f, random.Range(-38.0f, 38.0f)));
            wall.transform().SetEulerAngles(glm::vec3(0, random.Range(0.0f, 90.0f), 0));
            wall.AddComponent<engine::BoxCollider>(glm::vec3(0),
                                                   glm::vec3(random.Range(2.0f, 8.0f), 3, 0.3f));
        }
        for (int i = 0; i < 150; ++i) {
            auto& zone = scene.CreateObject("Zone");
            zone.transform().SetPosition(
                glm::vec3(random.Range(-40.0f, 40.0f), 1, random.Range(-40.0f, 40.0f)));
            zone.AddComponent<engine::BoxCollider>(
                    glm::vec3(0), glm::vec3(random.Range(1.0f, 6.0f), 3, random.Range(1.0f, 6.0f)))
                .isTrigger = true;
        }
        for (int i = 0; i < count; ++i) {
            auto& guard = scene.CreateObject("Guard");
            guard.transform().SetPosition(
                glm::vec3(random.Range(-40.0f, 40.0f), 0.02f, random.Range(-40.0f, 40.0f)));
            guards.push_back(&guard.AddComponent<engine::CharacterController>());
            const glm::vec2 heading = random.InsideUnitCircle();
            // The constant 1 m/s downwards presses guards onto the floor, so each Move has ground
            // contact to resolve.
            velocities.push_back(glm::vec3(heading.x, 0, heading.y) * 3.0f + glm::vec3(0, -1, 0));
        }
    }
    void Frame() {
        for (std::size_t i = 0; i < guards.size(); ++i) {
            // Reads the position back from the transform instead of predicting it as Walk does,
            // because walls may have shortened or bent the previous Move.
            const glm::vec3 p = guards[i]->transform().position();
            if (p.x < -40 || p.x > 40 || p.z < -40 || p.z > 40) {
                // Only the horizontal parts are reversed; negating the whole vector would send the
                // guard upwards.
                velocities[i].x = -velocities[i].x;
                velocities[i].z = -velocities[i].z;
            }
            guards[i]->Move(velocities[i] * tick.fixedDeltaTime);
        }
        // Runs once after all guards have moved, so trigger overlaps are computed from this
        // frame's final positions.
        world.PhysicsStep(tick);
    }
};

// Shared by both patrol benchmarks; the guard count comes from the benchmark argument. It must be
// at least 1, since front() on an empty vector is undefined.
void RunPatrol(benchmark::State& state) {
    Patrol patrol(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) {
        patrol.Frame();
    }
    for (auto _ : state) {
        patrol.Frame();
    }
    benchmark::DoNotOptimize(patrol.guards.front()->transform().position());
    // Gives the library the N for its complexity fit, which is used where Complexity is requested
    // on the registration.
    state.SetComplexityN(state.range(0));
}

void BM_CharacterControllers1000With150Triggers(benchmark::State& state) {
    RunPatrol(state);
}
BENCHMARK(BM_CharacterControllers1000With150Triggers)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame from 100 to 1,000 guards: the cost per guard stays flat (the fit is linear).
void BM_CharacterControllersByCount(benchmark::State& state) {
    RunPatrol(state);
}
BENCHMARK(BM_CharacterControllersByCount)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
