#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class NavAgent;

// Size of the crowd made for each navmesh.
struct NavCrowdDef {
    int maxAgents = 512;
    // Agents wider than this are clamped to it (with a warning); it also sizes the crowd's neighbour grid.
    float maxAgentRadius = 1.0f;
};

// Owns the navmesh of the loaded level and one crowd on it, and moves the enabled NavAgents: the crowd
// advances in the AdvanceAgents hook by the frame's scaled delta, then every agent's position (and its turn
// toward its velocity) is copied to its transform. Get it with engine.System<NavigationSystem>().
//
// Steering settings, chosen so that a queue of characters keeps flowing instead of jamming. Measured on the
// two-floor test level over 90 runs (queues and a block of 20 through the doorway, groups crossing on the
// ramp and in the open, each at the three avoidance qualities; 10 to 24 agents, spots 2.5 m apart):
// - final approach: within two radii of the end of its path an agent stops avoiding others and walks
//   straight in (overlaps are still pushed apart). Without it, velocity-obstacle avoidance holds agents short
//   of spots next to agents that already stand still: 26 of the 90 runs jammed; none with it;
// - every agent anticipates turns and re-straightens its path by visibility (within 30 radii) and by a local
//   topology search, so an agent pushed aside heads for its next corner from where it is instead of walking
//   back behind others (without them the runs took 3% longer);
// - avoidance quality Medium by default (5 directions, 2 rings, 2 refinement passes), neighbours looked for
//   within 12 radii, and a side bias so that two agents meeting head-on pass on consistent sides;
// - light separation (NavAgentDef::separationWeight 0.5) for some spacing between walkers: none was 3%
//   faster, a weight of 2 was 15% slower.
class NavigationSystem : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::Navigation; }
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Builds the level's navmesh and makes it current (see SetNavMesh). A failed build is logged and leaves
    // no navmesh: agents then report not on the navmesh.
    NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshDef& def = {});
    // Makes `navMesh` current (null: none): a new crowd on it, and every enabled agent placed on it again
    // from its transform position, walking on to its destination.
    void SetNavMesh(std::shared_ptr<NavMesh> navMesh);
    NavMesh* navMesh() const { return _navMesh.get(); }
    const std::shared_ptr<NavMesh>& sharedNavMesh() const { return _navMesh; }

    // Takes effect at the next SetNavMesh / BuildNavMesh.
    void SetCrowdDef(const NavCrowdDef& def) { _crowdDef = def; }
    const NavCrowdDef& crowdDef() const { return _crowdDef; }
    // Agents now in the crowd (enabled and on the navmesh).
    int crowdAgentCount() const;
    // Enabled agents, on the navmesh or not.
    int agentCount() const { return static_cast<int>(_agents.size()); }

    void AdvanceAgents(const Time& time) override;

private:
    friend class NavAgent;
    struct Crowd;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // Puts the agent into the crowd at the navmesh point nearest to `point`; false when off the navmesh.
    bool Place(NavAgent& agent, const glm::vec3& point);
    void RemoveFromCrowd(NavAgent& agent);
    bool RequestDestination(NavAgent& agent, const glm::vec3& point);
    void ResetPath(NavAgent& agent);
    bool Warp(NavAgent& agent, const glm::vec3& point);
    void ApplyParameters(NavAgent& agent);
    bool AgentOnNavMesh(const NavAgent& agent) const;
    bool AgentPathPending(const NavAgent& agent) const;
    bool AgentPathPartial(const NavAgent& agent) const;
    float AgentRemainingDistance(const NavAgent& agent) const;
    glm::vec3 AgentVelocity(const NavAgent& agent) const;
    void MakeCrowd();

    NavCrowdDef _crowdDef;
    std::shared_ptr<NavMesh> _navMesh;
    std::unique_ptr<Crowd> _crowd;
    // Enabled agents in the order they were enabled.
    std::vector<Ref<NavAgent>> _agents;
};

} // namespace engine
