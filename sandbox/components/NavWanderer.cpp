#include "sandbox/components/NavWanderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace sandbox {

void NavWanderer::OnEnabled() {
    StopAllRoutines();
    if (gameObject().GetComponent<engine::NavAgent>() == nullptr) {
        engine::Log::Warning("Wanderer on '" + gameObject().name() + "': needs a NavAgent; stays put");
        return;
    }
    StartRoutine(Wander());
}

engine::Routine NavWanderer::Wander() {
    engine::Random& random = engine().random();
    for (;;) {
        _agent = gameObject().GetComponent<engine::NavAgent>();
        const engine::NavMesh* navMesh = engine().System<engine::NavigationSystem>().navMesh();
        if (!_agent || navMesh == nullptr) {
            co_return;
        }
        const glm::vec3 wish(random.Range(_def.areaMin.x, _def.areaMax.x), 0.0f,
                             random.Range(_def.areaMin.y, _def.areaMax.y));
        // Points inside obstacles have no navmesh nearby: draw again next frame.
        const auto point = navMesh->SamplePosition(wish, 1.0f);
        if (!point || !_agent->SetDestination(*point)) {
            co_await engine::WaitForNextFrame{};
            continue;
        }
        // Captures only `this`: g++ 12 destroys a co_await's by-value wait object twice, which is
        // harmless only for a condition small enough to sit inside the std::function.
        co_await engine::WaitWhile{[this] {
            return _agent && _agent->hasPath();
        }};
        ++_arrivals;
        co_await engine::WaitForSeconds{random.Range(_def.minRestSeconds, _def.maxRestSeconds)};
    }
}

} // namespace sandbox
