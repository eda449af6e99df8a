/*
 * Implements the crowd interface on Detour's dtCrowd. Parameters are translated on the way in, and
 * after a step or a change of slot, target or place the affected agents are copied into _states,
 * which is what State hands out. SetParams skips that copy because a state holds no parameters.
 * Create configures the dtCrowd and passes its ownership to DetourCrowd; the navmesh data is only
 * referenced and has to outlive it.
 */
#include "engine/nav/detour/DetourNavMeshData.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <vector>

namespace engine {
namespace {

// Keeps the corner buffer in RemainingDistance at 768 floats on the stack. A path with more
// corners is measured only up to the last one that fits.
constexpr int kMaxRemainingCorners = 256;

NavTargetState TargetState(unsigned char state) {
    switch (state) {
    case DT_CROWDAGENT_TARGET_FAILED:
        return NavTargetState::Failed;
    case DT_CROWDAGENT_TARGET_VALID:
        return NavTargetState::Valid;
    case DT_CROWDAGENT_TARGET_REQUESTING:
        return NavTargetState::Requesting;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        return NavTargetState::WaitingForQueue;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        return NavTargetState::WaitingForPath;
    case DT_CROWDAGENT_TARGET_VELOCITY:
        return NavTargetState::Velocity;
    default:
        return NavTargetState::None;
    }
}

// Length of the agent's steering corners when they reach the end of its path, else -1 (the end lies
// beyond the corners the crowd looks ahead to).
float CornerDistance(const dtCrowdAgent& ag) {
    // Without corners the straight line to the corridor's end stands in, so arrival can still be
    // noticed. Teleport also leaves an agent in this condition until the next step.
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

dtCrowdAgentParams ToDetour(const NavAgentParams& a) {
    // Zeroed first, so separationWeight stays 0 when the agent does not avoid others.
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = a.maxSpeed;
    p.collisionQueryRange = a.collisionQueryRange;
    p.pathOptimizationRange = a.pathOptimizationRange;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidOthers) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.separationWeight = a.separationWeight;
    }
    p.obstacleAvoidanceType = static_cast<unsigned char>(a.avoidanceType);
    p.queryFilterType = 0;
    return p;
}

// Velocity-obstacle sampling presets per avoidance quality (index = NavAvoidanceQuality). None never
// samples (the avoidance flag is off); it gets the cheapest preset.
void SetAvoidancePresets(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    const Preset presets[4] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Starts from a copy of the current preset, so fields not assigned below, such as
        // gridSize, keep Detour's values.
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

// The native crowd: states are read from Detour's agents whenever asked.
class DetourCrowd final : public NavCrowd {
public:
    DetourCrowd(const DetourNavMeshData& mesh, dtCrowd* crowd, int maxAgents)
        : _mesh(mesh), _crowd(crowd), _states(static_cast<std::size_t>(maxAgents)) {}
    // This object owns the dtCrowd, hence the deleted copies: two owners would free it twice.
    ~DetourCrowd() override { dtFreeCrowd(_crowd); }
    DetourCrowd(const DetourCrowd&) = delete;
    DetourCrowd& operator=(const DetourCrowd&) = delete;

    int Add(const glm::vec3& position, const NavAgentParams& params) override {
        const dtCrowdAgentParams p = ToDetour(params);
        const int index = _crowd->addAgent(&position.x, &p);
        // A full crowd gives -1, which must not be used as an index into _states.
        if (index >= 0) {
            Refresh(index);
        }
        return index;
    }

    void Remove(int index) override {
        _crowd->removeAgent(index);
        // The slot is inactive now, so this resets its state and no old position or target can be
        // read from it.
        Refresh(index);
    }

    bool RequestTarget(int index, NavPolyRef ref, const glm::vec3& position) override {
        const bool ok = _crowd->requestMoveTarget(index, ref, &position.x);
        // Shows the new target state at once, so a query right after the request already sees it
        // as pending.
        Refresh(index);
        return ok;
    }

    void ResetTarget(int index) override {
        _crowd->resetMoveTarget(index);
        Refresh(index);
    }

    void SetParams(int index, const NavAgentParams& params) override {
        const dtCrowdAgentParams p = ToDetour(params);
        _crowd->updateAgentParameters(index, &p);
    }

    void Teleport(int index, NavPolyRef ref, const glm::vec3& position) override {
        // Writing the position alone does not move a crowd agent: its corridor and local boundary still
        // describe the old place, so restart both there and drop every velocity.
        dtCrowdAgent* ag = _crowd->getEditableAgent(index);
        // Leaves a corridor of the single polygon ref, with both its start and its target at the
        // new position.
        ag->corridor.reset(ref, &position.x);
        ag->boundary.reset();
        dtVcopy(ag->npos, &position.x);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->disp, 0, 0, 0);
        ag->desiredSpeed = 0;
        // Neighbours and corners found at the old place must not steer the agent at the new one.
        ag->nneis = 0;
        ag->ncorners = 0;
        ag->topologyOptTime = 0;
        // Also brings back an agent that was Invalid or in the middle of an off-mesh connection.
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        Refresh(index);
    }

    void Update(float dt) override {
        if (dt > 0.0f) {
            _crowd->update(dt, nullptr);
        }
        // Covers every slot, used or not, since one step can change the state of any agent.
        for (int i = 0; i < static_cast<int>(_states.size()); ++i) {
            Refresh(i);
        }
    }

    const NavAgentState& State(int index) const override { return _states[static_cast<std::size_t>(index)]; }

    float RemainingDistance(int index) const override {
        const dtCrowdAgent* ag = _crowd->getAgent(index);
        // The crowd keeps only a few corners ahead: straighten the whole corridor for the full length.
        float corners[kMaxRemainingCorners * 3];
        int count = 0;
        const dtStatus status = _mesh.query->findStraightPath(
            ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(), corners,
            nullptr, nullptr, &count, kMaxRemainingCorners);
        if (dtStatusFailed(status) || count == 0) {
            return dtVdist(ag->npos, ag->corridor.getTarget());
        }
        // Detour's first corner is the start point itself, fitted to the first polygon, so this
        // part is normally close to 0. The loop then adds the stretches between corners.
        float total = dtVdist(ag->npos, corners);
        for (int k = 1; k < count; ++k) {
            total += dtVdist(&corners[(k - 1) * 3], &corners[k * 3]);
        }
        return total;
    }

private:
    void Refresh(int index) {
        NavAgentState& s = _states[static_cast<std::size_t>(index)];
        const dtCrowdAgent* ag = _crowd->getAgent(index);
        s.active = ag != nullptr && ag->active;
        // Default values replace whatever the slot held: motion Invalid, no target, and a
        // cornerDistance of -1.
        if (!s.active) {
            s = NavAgentState{};
            return;
        }
        s.motion = ag->state == DT_CROWDAGENT_STATE_WALKING   ? NavAgentMotion::Walking
                   : ag->state == DT_CROWDAGENT_STATE_OFFMESH ? NavAgentMotion::OffMesh
                                                              : NavAgentMotion::Invalid;
        s.target = TargetState(ag->targetState);
        s.partial = ag->partial;
        s.position = ToVec3(ag->npos);
        // The vertical part is left out; climbing a ramp shows in the position only.
        s.velocity = {ag->vel[0], 0.0f, ag->vel[2]};
        s.cornerDistance = CornerDistance(*ag);
        s.corridorTarget = ToVec3(ag->corridor.getTarget());
    }

    // The owner must destroy the crowd before the navmesh data, as NavigationSystem does.
    const DetourNavMeshData& _mesh;
    dtCrowd* _crowd;
    std::vector<NavAgentState> _states;
};

} // namespace

std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMeshData& mesh, int maxAgents, float maxAgentRadius) {
    // An unchecked cast: the mesh has to come from this same backend, which holds because a build
    // contains only one.
    const auto& detour = static_cast<const DetourNavMeshData&>(mesh);
    dtCrowd* crowd = dtAllocCrowd();
    if (crowd == nullptr || !crowd->init(maxAgents, maxAgentRadius, detour.mesh)) {
        // dtFreeCrowd accepts null, so one branch serves both a failed allocation and a failed
        // init.
        dtFreeCrowd(crowd);
        return nullptr;
    }
    // Filter 0 is the one ToDetour selects for every agent, so their path searches keep to
    // polygons with the walk flag.
    crowd->getEditableFilter(0)->setIncludeFlags(kNavPolyFlagWalk);
    // Must follow init, which fills the presets with Detour's defaults.
    SetAvoidancePresets(*crowd);
    return std::make_unique<DetourCrowd>(detour, crowd, maxAgents);
}

} // namespace engine
