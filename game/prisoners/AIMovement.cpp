/*
 * Walks a character by feeding destinations to its navigation agent from a routine. MoveTo and
 * FollowTarget share one routine handle, clear the previous routine and turn through
 * ReplaceMovement, and record in _following which kind now runs. OnCreate has to find the agent
 * first: without one, both kinds of request are dropped.
 */
#include "game/prisoners/AIMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace prison {

void AIMovement::OnCreate() {
    _agent = engine::Ref<engine::NavAgent>(gameObject().GetComponent<engine::NavAgent>());
}

bool AIMovement::movementEnabled() const {
    const engine::NavAgent* agent = _agent.Get();
    return agent != nullptr && agent->enabled();
}

void AIMovement::DisableMovement() {
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetEnabled(false);
    }
}

void AIMovement::EnableMovement() {
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetEnabled(true);
    }
}

void AIMovement::LookAtSmooth(const glm::vec3& pos, float duration) {
    if (_lookAtTweener.IsActive() && _lookAtTweener.IsPlaying()) {
        _lookAtTweener.Kill(false);
    }
    _lookAtTweener = engine::tweens::Face(transform(), pos, duration, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Leaves _following alone; each caller sets it before starting its own routine.
void AIMovement::ReplaceMovement() {
    StopRoutine(_movingRoutine);
    _movingRoutine = {};
    _lookAtTweener.Kill(false);
}

// A request dropped here drops `onComplete` too, so a caller waiting for it would wait forever.
void AIMovement::MoveTo(const glm::vec3& pos, std::function<void()> onComplete, float delay, float reach) {
    if (!movementEnabled()) {
        return;
    }
    ReplaceMovement();
    _following = false;
    _movingRoutine = StartRoutine(Moving(pos, std::move(onComplete), delay, reach));
}

void AIMovement::MoveToAndLookAt(const glm::vec3& pos, const glm::vec3& lookAt,
                                 std::function<void()> onComplete, float delay) {
    // The callback holds a Ref instead of a bare pointer: if the component is gone by then, the
    // turn is skipped and `onComplete` still runs.
    engine::Ref<AIMovement> self(this);
    MoveTo(
        pos,
        [self, lookAt, onComplete = std::move(onComplete)] {
            if (AIMovement* movement = self.Get()) {
                movement->LookAtSmooth(lookAt, kArrivalTurnSeconds);
            }
            if (onComplete) {
                onComplete();
            }
        },
        delay);
}

void AIMovement::FollowTarget(engine::Transform& target) {
    if (!movementEnabled()) {
        return;
    }
    ReplaceMovement();
    _following = true;
    _movingRoutine = StartRoutine(Following(engine::Ref<engine::GameObject>(&target.gameObject())));
}

// Gives the point back unchanged when there is no navmesh, or none of it within kSnapDistance.
glm::vec3 AIMovement::SnapToNavMesh(const glm::vec3& point) const {
    const engine::NavMesh* navMesh = engine().System<engine::NavigationSystem>().navMesh();
    if (navMesh == nullptr) {
        return point;
    }
    return navMesh->SamplePosition(point, kSnapDistance).value_or(point);
}

engine::Routine AIMovement::Moving(glm::vec3 pos, std::function<void()> onComplete, float delay,
                                   float reach) {
    // Arrival is measured against this snapped point, the same one the agent is sent to. A raw
    // point off the mesh might never come within range.
    const glm::vec3 goal = SnapToNavMesh(pos);
    co_await engine::WaitForSeconds{delay};
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetDestination(goal);
    }
    engine::Ref<AIMovement> self(this);
    co_await engine::WaitUntil{[self, goal, reach] {
        const AIMovement* movement = self.Get();
        const engine::NavAgent* agent = movement != nullptr ? movement->_agent.Get() : nullptr;
        // With a stopping distance of 0.5 the character arrives at 0.6; a `reach` of 2 widens that
        // to 2, while 0.3 changes nothing.
        const float arrival =
            std::max(reach, (agent != nullptr ? agent->stoppingDistance() : 0.0f) + kArrivalSlack);
        return movement != nullptr && glm::distance(movement->transform().position(), goal) <= arrival;
    }};
    // Aiming the agent at its own position ends the walk here, even when a wide `reach` was met
    // well short of the goal.
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetDestination(transform().position());
    }
    if (onComplete) {
        onComplete();
    }
}

engine::Routine AIMovement::Following(engine::Ref<engine::GameObject> target) {
    while (enabled()) {
        // When the target is gone the agent keeps its last destination, and the loop goes on
        // polling.
        if (engine::GameObject* object = target.Get()) {
            if (engine::NavAgent* agent = _agent.Get()) {
                agent->SetDestination(SnapToNavMesh(object->transform().position()));
            }
        }
        co_await engine::WaitForSeconds{kFollowPeriod};
    }
}

} // namespace prison
