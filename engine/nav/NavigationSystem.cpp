#include "engine/nav/NavigationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/detail/NavMeshInternal.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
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
constexpr int kMaxRemainingCorners = 256;

std::string Describe(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

std::string NameOf(const NavAgent& agent) {
    return "'" + agent.gameObject().name() + "'";
}

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees - 180.0f;
}

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Length of the agent's steering corners when they reach the end of its path, else -1 (the end lies
// beyond the corners the crowd looks ahead to).
float CornerDistance(const dtCrowdAgent& ag) {
    if (ag.ncorners == 0) {
        return dtVdist(ag.npos, ag.corridor.getTarget());
    }
    if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        return -1.0f;
    }
    float total = 0.0f;
    const float* previous = ag.npos;
    for (int k = 0; k < ag.ncorners; ++k) {
        total += dtVdist(previous, &ag.cornerVerts[k * 3]);
        previous = &ag.cornerVerts[k * 3];
    }
    return total;
}

// Velocity-obstacle sampling presets per avoidance quality (index = NavAvoidanceQuality). None never
// samples (the avoidance flag is off); it gets the cheapest preset.
void SetAvoidancePresets(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    const Preset presets[4] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
        params.velBias = 0.5f;
        params.weightDesVel = 2.0f;
        params.weightCurVel = 0.75f;
        params.weightSide = 0.75f; // the side bias: agents meeting head-on pick consistent sides
        params.weightToi = 2.5f;
        params.horizTime = 2.5f;
        params.adaptiveDivs = presets[i].divs;
        params.adaptiveRings = presets[i].rings;
        params.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

} // namespace

struct NavigationSystem::Crowd {
    dtCrowd* crowd = nullptr;
    float maxAgentRadius = 1.0f;
    // Crowd slot -> agent. Slots are reused after removal, so this is the agents' identity, not the index.
    std::vector<Ref<NavAgent>> slots;

    Crowd() = default;
    ~Crowd() { dtFreeCrowd(crowd); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void Apply(const NavAgent& agent);
    void SetFinalApproach(NavAgent& agent, bool finalApproach);
    // Per frame, after the crowd step: arrival (braking) and the final approach.
    void FollowPath(NavAgent& agent, const dtCrowdAgent& ag);
    // Per frame: the transform takes the agent's position and turns toward its velocity.
    void MoveTransform(NavAgent& agent, const dtCrowdAgent& ag, float dt);

    const dtCrowdAgent* Agent(const NavAgent& agent) const {
        if (agent._crowdIndex < 0) {
            return nullptr;
        }
        const dtCrowdAgent* ag = crowd->getAgent(agent._crowdIndex);
        return ag != nullptr && ag->active ? ag : nullptr;
    }

    dtCrowdAgentParams Params(const NavAgent& agent) const {
        const NavAgentDef& d = agent.def();
        dtCrowdAgentParams p{};
        p.radius = std::min(d.radius, maxAgentRadius);
        p.height = d.height;
        p.maxAcceleration = d.acceleration;
        p.maxSpeed = d.speed;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (d.avoidance != NavAvoidanceQuality::None && !agent._finalApproach) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            p.separationWeight = d.separationWeight;
        }
        p.obstacleAvoidanceType = static_cast<unsigned char>(d.avoidance);
        p.queryFilterType = 0;
        return p;
    }
};

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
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
    NavCrowdDef def = _crowdDef;
    if (def.maxAgents < 1 || !(def.maxAgentRadius > 0.0f) || !std::isfinite(def.maxAgentRadius)) {
        Log::Warning("nav: bad crowd settings (maxAgents " + std::to_string(def.maxAgents) +
                     ", maxAgentRadius " + std::to_string(def.maxAgentRadius) + "); using the defaults");
        def = NavCrowdDef{};
    }
    auto crowd = std::make_unique<Crowd>();
    crowd->crowd = dtAllocCrowd();
    if (crowd->crowd == nullptr ||
        !crowd->crowd->init(def.maxAgents, def.maxAgentRadius, _navMesh->_impl->mesh)) {
        Log::Error("nav: could not make the crowd for " + std::to_string(def.maxAgents) + " agents");
        return;
    }
    crowd->maxAgentRadius = def.maxAgentRadius;
    crowd->slots.resize(static_cast<std::size_t>(def.maxAgents));
    crowd->crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyFlagWalk);
    SetAvoidancePresets(*crowd->crowd);
    _crowd = std::move(crowd);
}

int NavigationSystem::crowdAgentCount() const {
    if (_crowd == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto& slot : _crowd->slots) {
        count += slot.IsAlive() ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Register(NavAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) {
        _agents.emplace_back(agent);
    }
    if (_crowd != nullptr && agent._crowdIndex < 0) {
        Place(agent, agent.transform().position());
    }
}

void NavigationSystem::Unregister(NavAgent& agent) {
    RemoveFromCrowd(agent);
    agent._hasPath = false;
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it != _agents.end()) {
        _agents.erase(it);
    }
}

bool NavigationSystem::Place(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr) {
        return false;
    }
    // The crowd itself only looks in a small box around the point: snap first.
    dtPolyRef ref = 0;
    glm::vec3 snapped;
    if (!_navMesh->_impl->Nearest(point, _navMesh->def().snapDistance, ref, snapped)) {
        if (!agent._warnedOffMesh) {
            agent._warnedOffMesh = true;
            Log::Warning("nav: agent " + NameOf(agent) + " at " + Describe(point) +
                         " is not on the navmesh; it stays where it is");
        }
        return false;
    }
    if (agent.def().radius > _crowd->maxAgentRadius) {
        Log::Warning("nav: agent " + NameOf(agent) + " radius " + std::to_string(agent.def().radius) +
                     " is clamped to the crowd's maxAgentRadius " + std::to_string(_crowd->maxAgentRadius));
    }
    const dtCrowdAgentParams params = _crowd->Params(agent);
    const int index = _crowd->crowd->addAgent(&snapped.x, &params);
    if (index < 0) {
        Log::Warning("nav: the crowd is full (" + std::to_string(_crowd->slots.size()) + " agents); agent " +
                     NameOf(agent) + " is not placed");
        return false;
    }
    const dtCrowdAgent* ag = _crowd->crowd->getAgent(index);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        _crowd->crowd->removeAgent(index);
        Log::Warning("nav: agent " + NameOf(agent) + " could not be placed at " + Describe(snapped));
        return false;
    }
    _crowd->slots[static_cast<std::size_t>(index)] = Ref<NavAgent>(agent);
    agent._crowdIndex = index;
    agent._warnedOffMesh = false;
    agent.transform().SetPosition(ToVec3(ag->npos));
    return true;
}

void NavigationSystem::RemoveFromCrowd(NavAgent& agent) {
    if (_crowd != nullptr && agent._crowdIndex >= 0) {
        _crowd->crowd->removeAgent(agent._crowdIndex);
        _crowd->slots[static_cast<std::size_t>(agent._crowdIndex)].Reset();
    }
    agent._crowdIndex = -1;
    agent._finalApproach = false;
}

bool NavigationSystem::RequestDestination(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr || _crowd->Agent(agent) == nullptr) {
        return false;
    }
    dtPolyRef ref = 0;
    glm::vec3 snapped;
    if (!_navMesh->_impl->Nearest(point, _navMesh->def().snapDistance, ref, snapped)) {
        Log::Warning("nav: destination " + Describe(point) + " of agent " + NameOf(agent) +
                     " is not on the navmesh");
        return false;
    }
    if (!_crowd->crowd->requestMoveTarget(agent._crowdIndex, ref, &snapped.x)) {
        return false;
    }
    agent._hasPath = true;
    agent._everHadDestination = true;
    agent._destination = snapped;
    _crowd->SetFinalApproach(agent, false);
    return true;
}

void NavigationSystem::ResetPath(NavAgent& agent) {
    if (!agent._hasPath) {
        return;
    }
    agent._hasPath = false;
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    if (ag == nullptr) {
        agent._pathEnd = agent.transform().position();
        return;
    }
    agent._pathEnd = ToVec3(ag->npos);
    _crowd->crowd->resetMoveTarget(agent._crowdIndex);
    _crowd->SetFinalApproach(agent, false);
}

bool NavigationSystem::Warp(NavAgent& agent, const glm::vec3& point) {
    if (_crowd == nullptr) {
        return false;
    }
    dtPolyRef ref = 0;
    glm::vec3 snapped;
    if (!_navMesh->_impl->Nearest(point, _navMesh->def().snapDistance, ref, snapped)) {
        Log::Warning("nav: cannot warp agent " + NameOf(agent) + " to " + Describe(point) +
                     ": not on the navmesh");
        return false;
    }
    if (_crowd->Agent(agent) == nullptr) {
        RemoveFromCrowd(agent);
        return Place(agent, snapped);
    }
    // Writing the position alone does not move a crowd agent: its corridor and local boundary still
    // describe the old place, so restart both there and drop every velocity.
    dtCrowdAgent* ag = _crowd->crowd->getEditableAgent(agent._crowdIndex);
    ag->corridor.reset(ref, &snapped.x);
    ag->boundary.reset();
    dtVcopy(ag->npos, &snapped.x);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    ag->desiredSpeed = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->topologyOptTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    agent.transform().SetPosition(snapped);
    if (agent._hasPath) {
        if (!RequestDestination(agent, agent._destination)) {
            agent._hasPath = false;
            _crowd->SetFinalApproach(agent, false);
            _crowd->crowd->resetMoveTarget(agent._crowdIndex);
        }
    } else {
        _crowd->crowd->resetMoveTarget(agent._crowdIndex);
    }
    return true;
}

void NavigationSystem::ApplyParameters(NavAgent& agent) {
    if (_crowd != nullptr) {
        _crowd->Apply(agent);
    }
}

bool NavigationSystem::AgentOnNavMesh(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    return ag != nullptr && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavigationSystem::AgentPathPending(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    return agent._hasPath && ag != nullptr && IsPending(ag->targetState);
}

bool NavigationSystem::AgentPathPartial(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    return agent._hasPath && ag != nullptr && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial;
}

float NavigationSystem::AgentRemainingDistance(const NavAgent& agent) const {
    if (!agent._everHadDestination) {
        return 0.0f;
    }
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    const glm::vec3 position = ag != nullptr ? ToVec3(ag->npos) : agent.transform().position();
    if (!agent._hasPath) {
        return glm::distance(position, agent._pathEnd);
    }
    if (ag == nullptr || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::distance(position, agent._destination);
    }
    // The crowd keeps only a few corners ahead: straighten the whole corridor for the full length.
    float corners[kMaxRemainingCorners * 3];
    int count = 0;
    const dtStatus status = _navMesh->_impl->query->findStraightPath(
        ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(), corners,
        nullptr, nullptr, &count, kMaxRemainingCorners);
    if (dtStatusFailed(status) || count == 0) {
        return dtVdist(ag->npos, ag->corridor.getTarget());
    }
    float total = dtVdist(ag->npos, corners);
    for (int k = 1; k < count; ++k) {
        total += dtVdist(&corners[(k - 1) * 3], &corners[k * 3]);
    }
    return total;
}

glm::vec3 NavigationSystem::AgentVelocity(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _crowd != nullptr ? _crowd->Agent(agent) : nullptr;
    if (ag == nullptr) {
        return glm::vec3(0.0f);
    }
    return {ag->vel[0], 0.0f, ag->vel[2]};
}

// ---------------------------------------------------------------- frame

void NavigationSystem::AdvanceAgents(const Time& time) {
    if (_crowd == nullptr) {
        return;
    }
    const float dt = time.deltaTime;
    if (dt > 0.0f) {
        _crowd->crowd->update(dt, nullptr);
    }
    for (auto& ref : _agents) {
        NavAgent* agent = ref.Get();
        const dtCrowdAgent* ag = agent != nullptr ? _crowd->Agent(*agent) : nullptr;
        if (ag == nullptr) {
            continue;
        }
        if (agent->_hasPath) {
            _crowd->FollowPath(*agent, *ag);
        }
        if (ag->state != DT_CROWDAGENT_STATE_INVALID) {
            _crowd->MoveTransform(*agent, *ag, dt);
        }
    }
}

void NavigationSystem::Crowd::Apply(const NavAgent& agent) {
    if (Agent(agent) != nullptr) {
        const dtCrowdAgentParams params = Params(agent);
        crowd->updateAgentParameters(agent._crowdIndex, &params);
    }
}

void NavigationSystem::Crowd::SetFinalApproach(NavAgent& agent, bool finalApproach) {
    if (agent._finalApproach != finalApproach) {
        agent._finalApproach = finalApproach;
        Apply(agent);
    }
}

void NavigationSystem::Crowd::FollowPath(NavAgent& agent, const dtCrowdAgent& ag) {
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        Log::Warning("nav: no path for agent " + NameOf(agent) + " to " + Describe(agent._destination));
        agent._hasPath = false;
        agent._pathEnd = ToVec3(ag.npos);
        SetFinalApproach(agent, false);
        return;
    }
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return; // still searching: the corners end at a part of the path, not at its end
    }
    const float remaining = CornerDistance(ag);
    if (remaining < 0.0f) {
        SetFinalApproach(agent, false);
        return;
    }
    if (remaining <= std::max(agent._def.stoppingDistance, kArriveDistance)) {
        // Brake: with no move target the crowd slows the agent down at its acceleration.
        agent._hasPath = false;
        agent._pathEnd = ToVec3(ag.corridor.getTarget());
        crowd->resetMoveTarget(agent._crowdIndex);
        SetFinalApproach(agent, false);
        return;
    }
    const float radius = std::min(agent._def.radius, maxAgentRadius);
    SetFinalApproach(agent, remaining < kFinalApproachRadii * radius);
}

void NavigationSystem::Crowd::MoveTransform(NavAgent& agent, const dtCrowdAgent& ag, float dt) {
    Transform& transform = agent.transform();
    transform.SetPosition(ToVec3(ag.npos));

    const float vx = ag.vel[0];
    const float vz = ag.vel[2];
    const float maxTurn = agent._def.angularSpeed * dt;
    if (maxTurn <= 0.0f || vx * vx + vz * vz < kTurnMinSpeed * kTurnMinSpeed) {
        return;
    }
    // Yaw about +Y; forward is +Z, so a heading (x, z) has the yaw atan2(x, z).
    const float target = glm::degrees(std::atan2(vx, vz));
    const glm::vec3 forward = transform.forward();
    const bool vertical = forward.x * forward.x + forward.z * forward.z < 1e-8f;
    const float current = vertical ? target : glm::degrees(std::atan2(forward.x, forward.z));
    const float turn = std::clamp(WrapDegrees(target - current), -maxTurn, maxTurn);
    transform.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
}

} // namespace engine
