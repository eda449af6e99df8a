/*
 * Keeps a crowd on the current navmesh and carries its results to the agents' transforms. Each
 * frame the crowd steps first, then agents with a path are checked for failure or arrival, and
 * then the transforms follow. An agent and its slot are tied both ways, through _crowdIndex and
 * slots, and these two must change together. Points are snapped to the navmesh before the crowd
 * gets them. Without a navmesh there is no crowd, and requests are refused while queries fall back
 * on the agent's own data.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/detail/NavMeshInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// With no stopping distance an agent counts as arrived this close to the end of its path (the crowd slows
// agents down near the end, so they would otherwise creep toward it for ever).
constexpr float kArriveDistance = 0.05f;
// Within this many radii of the end of its path (the distance over which the crowd slows an agent down)
// an agent stops steering around others and walks straight in: avoidance would otherwise hold it short of a
// spot between agents that already stand still. Overlaps are still pushed apart.
constexpr float kFinalApproachRadii = 2.0f;
// Slower than this the agent keeps its heading (no turning on the spot from tiny pushes).
constexpr float kTurnMinSpeed = 0.05f;

std::string Describe(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

std::string NameOf(const NavAgent& agent) {
    return "'" + agent.gameObject().name() + "'";
}

// Maps an angle to the range from -180 up to but not including 180, so that a turn takes the
// shorter way: 350 becomes 530, fmod leaves 170, and the result is -10. fmod keeps the sign of its
// input, hence the correction below: -190 becomes -10, then 350, then 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees - 180.0f;
}

bool IsPending(NavTargetState target) {
    return target == NavTargetState::Requesting || target == NavTargetState::WaitingForQueue ||
           target == NavTargetState::WaitingForPath;
}

} // namespace

struct NavigationSystem::Crowd {
    std::unique_ptr<NavCrowd> crowd;
    float maxAgentRadius = 1.0f;
    // Crowd slot -> agent. Slots are reused after removal, so this is the agents' identity, not the index.
    std::vector<Ref<NavAgent>> slots;

    void Apply(const NavAgent& agent);
    void SetFinalApproach(NavAgent& agent, bool finalApproach);
    // Per frame, after the crowd step: arrival (braking) and the final approach.
    void FollowPath(NavAgent& agent, const NavAgentState& ag);
    // Per frame: the transform takes the agent's position and turns toward its velocity.
    void MoveTransform(NavAgent& agent, const NavAgentState& ag, float dt);

    // Null both for an agent without a slot and for a slot the crowd reports as inactive, so
    // callers need just one test. The pointer leads to the crowd's own state, which later crowd
    // calls may refresh in place.
    const NavAgentState* Agent(const NavAgent& agent) const {
        if (agent._crowdIndex < 0) {
            return nullptr;
        }
        const NavAgentState& ag = crowd->State(agent._crowdIndex);
        return ag.active ? &ag : nullptr;
    }

    // Derived afresh from the def and _finalApproach; a change to either reaches an agent already
    // in the crowd only through Apply.
    NavAgentParams Params(const NavAgent& agent) const {
        const NavAgentDef& d = agent.def();
        NavAgentParams p;
        // The two ranges below follow the clamped radius: 0.5 gives 6 for neighbours and 15 for
        // path optimization.
        p.radius = std::min(d.radius, maxAgentRadius);
        p.height = d.height;
        p.maxAcceleration = d.acceleration;
        p.maxSpeed = d.speed;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.avoidOthers = d.avoidance != NavAvoidanceQuality::None && !agent._finalApproach;
        p.separationWeight = p.avoidOthers ? d.separationWeight : 0.0f;
        p.avoidanceType = static_cast<int>(d.avoidance);
        return p;
    }
};

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    // Agents that are still alive must not keep an index into the crowd freed below.
    for (auto& ref : _agents) {
        if (NavAgent* agent = ref.Get()) {
            agent->_crowdIndex = -1;
            agent->_hasPath = false;
        }
    }
    _crowd.reset(); // before the navmesh it points into
}

NavMeshBuildResult NavigationSystem::BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshDef& def) {
    NavMeshBuildResult result = NavMesh::Build(geometry, def);
    SetNavMesh(result.navMesh);
    return result;
}

void NavigationSystem::SetNavMesh(std::shared_ptr<NavMesh> navMesh) {
    // An old index would name an arbitrary slot of the new crowd. _hasPath stays set here because
    // the second loop reads it to learn who was walking.
    for (auto& ref : _agents) {
        if (NavAgent* agent = ref.Get()) {
            agent->_crowdIndex = -1;
            agent->_finalApproach = false;
        }
    }
    _crowd.reset();
    _navMesh = std::move(navMesh);
    MakeCrowd();
    for (auto& ref : _agents) {
        NavAgent* agent = ref.Get();
        if (agent == nullptr) {
            continue;
        }
        const bool walking = agent->_hasPath;
        // Cleared before placing, so an agent that finds no place on the new navmesh, or whose
        // destination is not on it, ends up without a path. RequestDestination sets it again on
        // success.
        agent->_hasPath = false;
        if (Place(*agent, agent->transform().position()) && walking) {
            RequestDestination(*agent, agent->_destination);
        }
    }
}

void NavigationSystem::MakeCrowd() {
    if (_navMesh == nullptr) {
        return;
    }
    // A copy, so falling back to the defaults leaves _crowdDef as the caller set it.
    NavCrowdDef def = _crowdDef;
    // The negated comparison also catches NaN, for which a plain "<= 0" would be false. One bad
    // field replaces both by their defaults.
    if (def.maxAgents < 1 || !(def.maxAgentRadius > 0.0f) || !std::isfinite(def.maxAgentRadius)) {
        Log::Warning(LogTag::Nav, "bad crowd settings (maxAgents " + std::to_string(def.maxAgents) +
                                      ", maxAgentRadius " + std::to_string(def.maxAgentRadius) +
                                      "); using the defaults");
        def = NavCrowdDef{};
    }
    auto crowd = std::make_unique<Crowd>();
    crowd->crowd = NavCrowd::Create(*_navMesh->_impl->data, def.maxAgents, def.maxAgentRadius);
    WARDEN_FAIL_IF(crowd->crowd == nullptr, Error, Nav,
                   "could not make the crowd for " + std::to_string(def.maxAgents) + " agents");
    crowd->maxAgentRadius = def.maxAgentRadius;
    // Sized once to the crowd's capacity, so a slot index can be used here directly.
    crowd->slots.resize(static_cast<std::size_t>(def.maxAgents));
    _crowd = std::move(crowd);
}

int NavigationSystem::crowdAgentCount() const {
    if (_crowd == nullptr) {
        return 0;
    }
    // Scans every slot, so the cost follows the crowd's capacity and not the number of agents.
    int count = 0;
    for (const auto& slot : _crowd->slots) {
        count += slot.IsAlive() ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Register(NavAgent& agent) {
    // Registering twice adds no second entry, but it does try again to place an agent that has no
    // slot.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) {
        _agents.emplace_back(agent);
    }
    if (_crowd != nullptr && agent._crowdIndex < 0) {
        Place(agent, agent.transform().position());
    }
}

// The path is dropped, not paused: registering the agent again places it but requests no
// destination.
void NavigationSystem::Unregister(NavAgent& agent) {
    RemoveFromCrowd(agent);
    agent._hasPath = false;
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it != _agents.end()) {
        _agents.erase(it);
    }
}

// Links agent and slot only after the crowd has accepted the position, so a failure leaves
// _crowdIndex unchanged. The agent must not hold a slot on entry, or the old one would stay
// occupied; callers test or clear the index first. Requesting a destination is left to the caller.
bool NavigationSystem::Place(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr) {
        return false;
    }
    // The crowd itself only looks in a small box around the point: snap first.
    NavPolyRef ref = 0;
    glm::vec3 snapped;
    if (!_navMesh->_impl->data->Nearest(point, _navMesh->def().snapDistance, ref, snapped)) {
        // One warning per stay off the navmesh: the flag is cleared again when a placement
        // succeeds.
        if (!agent._warnedOffMesh) {
            agent._warnedOffMesh = true;
            Log::Warning(LogTag::Nav, "agent " + NameOf(agent) + " at " + Describe(point) +
                                          " is not on the navmesh; it stays where it is");
        }
        return false;
    }
    if (agent.def().radius > _crowd->maxAgentRadius) {
        Log::Warning(LogTag::Nav, "agent " + NameOf(agent) + " radius " + std::to_string(agent.def().radius) +
                                      " is clamped to the crowd's maxAgentRadius " +
                                      std::to_string(_crowd->maxAgentRadius));
    }
    const int index = _crowd->crowd->Add(snapped, _crowd->Params(agent));
    WARDEN_FAIL_IF(index < 0, Warning, Nav,
                   "the crowd is full (" + std::to_string(_crowd->slots.size()) + " agents); agent " +
                       NameOf(agent) + " is not placed",
                   false);
    const NavAgentState& ag = _crowd->crowd->State(index);
    // The crowd can hand out a slot and still mark the agent Invalid. Giving the slot back keeps
    // it from using up capacity.
    if (ag.motion == NavAgentMotion::Invalid) {
        _crowd->crowd->Remove(index);
        Log::Warning(LogTag::Nav, "agent " + NameOf(agent) + " could not be placed at " + Describe(snapped));
        return false;
    }
    _crowd->slots[static_cast<std::size_t>(index)] = Ref<NavAgent>(agent);
    agent._crowdIndex = index;
    agent._warnedOffMesh = false;
    // The crowd's own position rather than the snapped point, so transform and crowd agree from
    // the start.
    agent.transform().SetPosition(ag.position);
    return true;
}

// Slot and index are cleared together, because the crowd may give the slot to another agent next.
// Without a slot only the agent's fields are reset. _hasPath is left to the caller.
void NavigationSystem::RemoveFromCrowd(NavAgent& agent) {
    if (_crowd != nullptr && agent._crowdIndex >= 0) {
        _crowd->crowd->Remove(agent._crowdIndex);
        _crowd->slots[static_cast<std::size_t>(agent._crowdIndex)].Reset();
    }
    agent._crowdIndex = -1;
    agent._finalApproach = false;
}

// The agent's fields change only once the crowd has taken the target, so a refused request leaves
// the earlier destination recorded. True means that a search was requested, not that a path
// exists: a failed search shows up later in FollowPath.
bool NavigationSystem::RequestDestination(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr || _crowd->Agent(agent) == nullptr) {
        return false;
    }
    NavPolyRef ref = 0;
    glm::vec3 snapped;
    WARDEN_FAIL_IF(
        !_navMesh->_impl->data->Nearest(point, _navMesh->def().snapDistance, ref, snapped), Warning, Nav,
        "destination " + Describe(point) + " of agent " + NameOf(agent) + " is not on the navmesh", false);
    if (!_crowd->crowd->RequestTarget(agent._crowdIndex, ref, snapped)) {
        return false;
    }
    agent._hasPath = true;
    agent._everHadDestination = true;
    // The snapped point, so that distances and repeated requests refer to a place on the navmesh.
    agent._destination = snapped;
    // A new path starts with the avoidance the def asks for, even when the request came during a
    // final approach.
    _crowd->SetFinalApproach(agent, false);
    return true;
}

void NavigationSystem::ResetPath(NavAgent& agent) {
    // _pathEnd must keep the place where the last path ended, so a second reset may not overwrite
    // it.
    if (!agent._hasPath) {
        return;
    }
    agent._hasPath = false;
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    if (ag == nullptr) {
        agent._pathEnd = agent.transform().position();
        return;
    }
    // The path ends where the agent is now: its remaining distance starts at 0 and grows as it
    // slides on while braking.
    agent._pathEnd = ag->position;
    _crowd->crowd->ResetTarget(agent._crowdIndex);
    _crowd->SetFinalApproach(agent, false);
}

bool NavigationSystem::Warp(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr) {
        return false;
    }
    NavPolyRef ref = 0;
    glm::vec3 snapped;
    WARDEN_FAIL_IF(
        !_navMesh->_impl->data->Nearest(point, _navMesh->def().snapDistance, ref, snapped), Warning, Nav,
        "cannot warp agent " + NameOf(agent) + " to " + Describe(point) + ": not on the navmesh", false);
    if (_crowd->Agent(agent) == nullptr) {
        // Clears a leftover index whose slot is no longer active, since Place expects an agent
        // without one.
        RemoveFromCrowd(agent);
        return Place(agent, snapped);
    }
    _crowd->crowd->Teleport(agent._crowdIndex, ref, snapped);
    agent.transform().SetPosition(snapped);
    // The corridor now starts at the new place, so a walking agent has to request its destination
    // again. If that is refused, it stays there without a path.
    if (agent._hasPath) {
        if (!RequestDestination(agent, agent._destination)) {
            agent._hasPath = false;
            _crowd->SetFinalApproach(agent, false);
            _crowd->crowd->ResetTarget(agent._crowdIndex);
        }
    } else {
        _crowd->crowd->ResetTarget(agent._crowdIndex);
    }
    return true;
}

void NavigationSystem::ApplyParameters(NavAgent& agent) {
    // An agent without a slot needs nothing here: Place reads the def when it adds the agent.
    if (_crowd != nullptr) {
        _crowd->Apply(agent);
    }
}

bool NavigationSystem::AgentOnNavMesh(const NavAgent& agent) const {
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    // An agent in OffMesh motion still counts as on the navmesh; only Invalid or a missing slot
    // does not.
    return ag != nullptr && ag->motion != NavAgentMotion::Invalid;
}

bool NavigationSystem::AgentPathPending(const NavAgent& agent) const {
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    return agent._hasPath && ag != nullptr && IsPending(ag->target);
}

bool NavigationSystem::AgentPathPartial(const NavAgent& agent) const {
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    // Asked only of a Valid target: while the search runs, the corridor may be partial although
    // the final path will not be.
    return agent._hasPath && ag != nullptr && ag->target == NavTargetState::Valid && ag->partial;
}

// The answer depends on the stage: 0 before the first destination, the straight line to the
// destination during the search, the length along the corridor once the target is Valid, and the
// distance to _pathEnd after the path is over. The value can jump up when a search finishes, say
// from 5 to 12 if the way leads round a wall.
float NavigationSystem::AgentRemainingDistance(const NavAgent& agent) const {
    if (!agent._everHadDestination) {
        return 0.0f;
    }
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    const glm::vec3 position = ag != nullptr ? ag->position : agent.transform().position();
    if (!agent._hasPath) {
        return glm::distance(position, agent._pathEnd);
    }
    if (ag == nullptr || ag->target != NavTargetState::Valid) {
        return glm::distance(position, agent._destination);
    }
    return _crowd->crowd->RemainingDistance(agent._crowdIndex);
}

glm::vec3 NavigationSystem::AgentVelocity(const NavAgent& agent) const {
    const NavAgentState* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    return ag != nullptr ? ag->velocity : glm::vec3(0.0f);
}

// ---------------------------------------------------------------- frame

void NavigationSystem::AdvanceAgents(const Time& time) {
    if (_crowd == nullptr) {
        return;
    }
    const float dt = time.deltaTime;
    // The whole crowd steps before any agent is read, so the states copied below belong to the
    // same moment.
    _crowd->crowd->Update(dt);
    for (auto& ref : _agents) {
        NavAgent* agent = ref.Get();
        const NavAgentState* ag = agent != nullptr ? _crowd->Agent(*agent) : nullptr;
        if (ag == nullptr) {
            continue;
        }
        // Arrival is judged first, but the transform is still moved afterwards, so an agent that
        // has just arrived glides on while the crowd brakes it.
        if (agent->_hasPath) {
            _crowd->FollowPath(*agent, *ag);
        }
        if (ag->motion != NavAgentMotion::Invalid) {
            _crowd->MoveTransform(*agent, *ag, dt);
        }
    }
}

void NavigationSystem::Crowd::Apply(const NavAgent& agent) {
    if (Agent(agent) != nullptr) {
        crowd->SetParams(agent._crowdIndex, Params(agent));
    }
}

// FollowPath calls this every frame, so parameters are sent only on a change. The flag has to be
// set before Apply, because Params reads it.
void NavigationSystem::Crowd::SetFinalApproach(NavAgent& agent, bool finalApproach) {
    if (agent._finalApproach != finalApproach) {
        agent._finalApproach = finalApproach;
        Apply(agent);
    }
}

void NavigationSystem::Crowd::FollowPath(NavAgent& agent, const NavAgentState& ag) {
    if (ag.target == NavTargetState::Failed) {
        Log::Warning(LogTag::Nav,
                     "no path for agent " + NameOf(agent) + " to " + Describe(agent._destination));
        // Also limits the warning to one per request, as AdvanceAgents calls this only for agents
        // with a path.
        agent._hasPath = false;
        agent._pathEnd = ag.position;
        SetFinalApproach(agent, false);
        return;
    }
    if (ag.target != NavTargetState::Valid) {
        return; // still searching: the corners end at a part of the path, not at its end
    }
    const float remaining = ag.cornerDistance;
    // The end lies beyond the corners looked ahead to, so the agent is not close to it. Avoidance
    // returns if a final approach had begun.
    if (remaining < 0.0f) {
        SetFinalApproach(agent, false);
        return;
    }
    if (remaining <= std::max(agent._def.stoppingDistance, kArriveDistance)) {
        // Brake: with no move target the crowd slows the agent down at its acceleration.
        agent._hasPath = false;
        // Not _destination, since a partial path ends short of it. Read before ResetTarget, which
        // can refresh the state behind ag.
        agent._pathEnd = ag.corridorTarget;
        crowd->ResetTarget(agent._crowdIndex);
        SetFinalApproach(agent, false);
        return;
    }
    const float radius = std::min(agent._def.radius, maxAgentRadius);
    // With a radius of 0.5 the final approach begins below 1 m. A stopping distance of 1 m or more
    // leaves no room for it, because the test above ends the path first.
    SetFinalApproach(agent, remaining < kFinalApproachRadii * radius);
}

void NavigationSystem::Crowd::MoveTransform(NavAgent& agent, const NavAgentState& ag, float dt) {
    Transform& transform = agent.transform();
    transform.SetPosition(ag.position);

    const float vx = ag.velocity.x;
    const float vz = ag.velocity.z;
    const float maxTurn = agent._def.angularSpeed * dt;
    // With no time or no angular speed the position is still updated, only the heading stays.
    if (maxTurn <= 0.0f || vx * vx + vz * vz < kTurnMinSpeed * kTurnMinSpeed) {
        return;
    }
    // Yaw about +Y; forward is +Z, so a heading (x, z) has the yaw atan2(x, z).
    const float target = glm::degrees(std::atan2(vx, vz));
    const glm::vec3 forward = transform.forward();
    // Looking straight up or down gives no heading to turn from, so the agent takes the target yaw
    // at once.
    const bool vertical = forward.x * forward.x + forward.z * forward.z < 1e-8f;
    const float current = vertical ? target : glm::degrees(std::atan2(forward.x, forward.z));
    // From 170 to -170 the difference of -340 wraps to 20, so the agent turns on through 180
    // instead of all the way back. With an angularSpeed of 120 and a dt of 0.05, maxTurn is 6 and
    // this frame ends at 176.
    const float turn = std::clamp(WrapDegrees(target - current), -maxTurn, maxTurn);
    // Built from yaw alone, so any pitch or roll is dropped.
    transform.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
}

} // namespace engine
