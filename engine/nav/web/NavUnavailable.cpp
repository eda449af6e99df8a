/*
 * Defines NavMesh and NavigationSystem so that callers link and run without any navigation behind
 * them. Building gives only an error, position and path queries give empty or zero results, and
 * requests on agents return false. The list of registered agents is still maintained, and the path
 * flag and crowd index of agents are still cleared, so the usual sequence of calls stays valid.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

// The browser build until its navigation backend lands: every build fails with one line, so
// agents report not on the navmesh and the game runs on without walking them.

namespace engine {

struct NavMesh::Impl {
    NavMeshDef def;
};

// Empty, but it completes the type for the special members defaulted below.
struct NavigationSystem::Crowd {};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
}
// Defaulted here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
NavMesh::~NavMesh() = default;

// Logs the failure and also returns it in the result, which carries no navmesh.
NavMeshBuildResult NavMesh::Build(const NavMeshGeometry&, const NavMeshDef&) {
    NavMeshBuildResult result;
    result.error = "no navigation backend in this build";
    Log::Error("nav: navmesh build failed: " + result.error);
    return result;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3&, float) const {
    return std::nullopt;
}
NavPath NavMesh::CalculatePath(const glm::vec3&, const glm::vec3&) const {
    return {};
}
// Needs a non-null Impl; Build above never creates one.
const NavMeshDef& NavMesh::def() const {
    return _impl->def;
}
int NavMesh::polygonCount() const {
    return 0;
}
glm::vec3 NavMesh::boundsMin() const {
    return glm::vec3(0.0f);
}
glm::vec3 NavMesh::boundsMax() const {
    return glm::vec3(0.0f);
}

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

NavMeshBuildResult NavigationSystem::BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshDef& def) {
    return NavMesh::Build(geometry, def);
}
void NavigationSystem::SetNavMesh(std::shared_ptr<NavMesh> navMesh) {
    _navMesh = std::move(navMesh);
}
int NavigationSystem::crowdAgentCount() const {
    return 0;
}
void NavigationSystem::AdvanceAgents(const Time&) {
}
void NavigationSystem::Register(NavAgent& agent) {
    _agents.emplace_back(agent);
}
// Matches by address and removes every entry for the agent; one that was not registered only loses
// its path flag.
void NavigationSystem::Unregister(NavAgent& agent) {
    agent._hasPath = false;
    std::erase_if(_agents, [&agent](const Ref<NavAgent>& ref) { return ref.Get() == &agent; });
}
bool NavigationSystem::Place(NavAgent&, const glm::vec3&) {
    return false;
}
// There is no crowd to leave, so only the index is reset to -1, the value for no slot.
void NavigationSystem::RemoveFromCrowd(NavAgent& agent) {
    agent._crowdIndex = -1;
}
bool NavigationSystem::RequestDestination(NavAgent&, const glm::vec3&) {
    return false;
}
void NavigationSystem::ResetPath(NavAgent& agent) {
    agent._hasPath = false;
}
bool NavigationSystem::Warp(NavAgent&, const glm::vec3&) {
    return false;
}
void NavigationSystem::ApplyParameters(NavAgent&) {
}
bool NavigationSystem::AgentOnNavMesh(const NavAgent&) const {
    return false;
}
bool NavigationSystem::AgentPathPending(const NavAgent&) const {
    return false;
}
bool NavigationSystem::AgentPathPartial(const NavAgent&) const {
    return false;
}
float NavigationSystem::AgentRemainingDistance(const NavAgent&) const {
    return 0.0f;
}
glm::vec3 NavigationSystem::AgentVelocity(const NavAgent&) const {
    return glm::vec3(0.0f);
}
void NavigationSystem::MakeCrowd() {
}

} // namespace engine
