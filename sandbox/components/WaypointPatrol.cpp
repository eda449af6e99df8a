/*
 * Drives a patrol with two nested routines: an endless outer one picks the next point, counts
 * arrivals and rests, and an inner one moves the object until it arrives.
 */
#include "sandbox/components/WaypointPatrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace sandbox {

void WaypointPatrol::OnEnabled() {
    // Without this, a walk still running from an earlier enable would move the object alongside
    // the new one.
    StopAllRoutines();
    if (_def.points.empty() || !(_def.speed > 0)) {
        engine::Log::Warning("Patrol on '" + gameObject().name() +
                             "': needs points and a positive speed; stays put");
        return;
    }
    StartRoutine(Walk());
}

engine::Routine WaypointPatrol::Walk() {
    // Three points give 0, 1, 2, 0. An empty list would make the modulo divide by zero, which
    // OnEnabled rules out.
    for (std::size_t i = 0;; i = (i + 1) % _def.points.size()) {
        co_await WalkTo(_def.points[i]);
        ++_reached;
        co_await engine::WaitForSeconds{_def.pauseSeconds};
    }
}

engine::Routine WaypointPatrol::WalkTo(glm::vec3 point) {
    engine::Transform& t = transform();
    for (;;) {
        const glm::vec3 gap = point - t.position();
        const float distance = glm::length(gap);
        const float step = _def.speed * time().deltaTime;
        // Snapping when the rest fits in one step prevents overshoot; the tiny threshold keeps the
        // division below valid even when the step is zero.
        if (distance <= step || distance < 1e-4f) {
            t.SetPosition(point);
            co_return;
        }
        const glm::vec3 direction = gap / distance;
        t.SetPosition(t.position() + direction * step);
        if (_def.faceTravel && std::abs(direction.x) + std::abs(direction.z) > 1e-3f) {
            t.SetRotation(engine::LookRotation(glm::vec3(direction.x, 0, direction.z)));
        }
        co_await engine::WaitForNextFrame{};
    }
}

} // namespace sandbox
