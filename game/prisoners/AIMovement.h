#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace prison {

// The base of every AI character: walks its object's navigation agent to a point and reports
// arrival, keeps trailing a moving target, turns smoothly toward a point, and switches the agent
// off and on. Speed, acceleration, turning and stopping distance are the agent's own settings.
// At most one move or follow routine runs; a new request replaces it (the old callback is lost)
// and cancels a running turn.
class AIMovement : public engine::Component {
public:
    // Snap radius of a destination onto the navmesh.
    static constexpr float kSnapDistance = 10.0f;
    // Arrival: within the agent's stopping distance plus this.
    static constexpr float kArrivalSlack = 0.1f;
    // Re-aim period of the follower.
    static constexpr float kFollowPeriod = 0.1f;
    // Turn time after MoveToAndLookAt arrives.
    static constexpr float kArrivalTurnSeconds = 0.15f;

    // While disabled the character neither walks nor steers and move requests are dropped.
    void DisableMovement();
    void EnableMovement();
    // Kills a playing turn (without completing it) and turns to face `pos` over `duration`.
    void LookAtSmooth(const glm::vec3& pos, float duration);
    // Walks to `pos` (snapped onto the navmesh within 10 m), setting the destination `delay`
    // seconds later (at least a frame later), and calls `onComplete` on arrival (within `reach`
    // when that is wider than the usual arrival). Ignored while the agent is disabled.
    void MoveTo(const glm::vec3& pos, std::function<void()> onComplete = {}, float delay = 0.0f,
                float reach = 0.0f);
    // MoveTo whose arrival first turns toward `lookAt` over 0.15 s, then calls `onComplete`.
    void MoveToAndLookAt(const glm::vec3& pos, const glm::vec3& lookAt, std::function<void()> onComplete = {},
                         float delay = 0.0f);
    // Trails `target`, re-aimed every 0.1 s, until replaced or this component is disabled.
    void FollowTarget(engine::Transform& target);

    engine::NavAgent* agent() const { return _agent.Get(); }
    bool movementEnabled() const;
    bool IsMovingRoutineRunning() const { return _movingRoutine.IsRunning() && !_following; }
    bool IsFollowing() const { return _movingRoutine.IsRunning() && _following; }
    bool IsTurning() const { return _lookAtTweener.IsActive() && _lookAtTweener.IsPlaying(); }

protected:
    // Subclasses that add their own creation step call this first.
    void OnCreate() override;

    engine::Ref<engine::NavAgent> _agent;

private:
    void ReplaceMovement();
    glm::vec3 SnapToNavMesh(const glm::vec3& point) const;
    engine::Routine Moving(glm::vec3 pos, std::function<void()> onComplete, float delay, float reach);
    engine::Routine Following(engine::Ref<engine::GameObject> target);

    engine::RoutineHandle _movingRoutine;
    bool _following = false;
    engine::Tween _lookAtTweener;
};

} // namespace prison
