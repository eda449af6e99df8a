#include "sandbox/components/NavCommuter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"

namespace sandbox {

void NavCommuter::OnEnabled() {
    StopAllRoutines();
    if (_def.stops.empty() || gameObject().GetComponent<engine::NavAgent>() == nullptr) {
        engine::Log::Warning("Commuter on '" + gameObject().name() +
                             "': needs stops and a NavAgent; stays put");
        return;
    }
    StartRoutine(Commute());
}

engine::Routine NavCommuter::Commute() {
    engine::Random& random = engine().random();
    for (std::size_t i = _def.firstStop % _def.stops.size();; i = (i + 1) % _def.stops.size()) {
        _agent = gameObject().GetComponent<engine::NavAgent>();
        if (!_agent) {
            co_return;
        }
        const glm::vec2 jitter = random.InsideUnitCircle() * _def.spreadMetres;
        if (!_agent->SetDestination(_def.stops[i] + glm::vec3(jitter.x, 0, jitter.y))) {
            // Off the navmesh or not placed yet: try the next stop a little later.
            co_await engine::WaitForSeconds{0.5};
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
