#pragma once

// Engine-internal: what the navigation code asks of Recast/Detour. Two implementations, one per
// build: engine/nav/detour (Debian's native library) and engine/nav/web (the same library compiled
// to WebAssembly, reached through JavaScript). NavMesh.cpp and NavigationSystem.cpp hold everything
// else, so both builds behave the same. Game code includes NavMesh.h, never this.

#include "engine/nav/NavMesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A navmesh polygon (Detour's 32-bit polygon reference); 0 is none.
using NavPolyRef = std::uint32_t;

// Walkable triangles made ready for Recast: finite, indices checked, each turned to face up.
struct NavBuildInput {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices each
    std::vector<NavBox> obstacles;
    int vertexCount = 0;
    int triangleCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int gridWidth = 0;
    int gridHeight = 0;
};

// The backend's navmesh and its query object.
class NavMeshData {
public:
    virtual ~NavMeshData() = default;
    // The nearest navmesh point within `maxDistance` (straight-line, true distance) and its polygon.
    virtual bool Nearest(const glm::vec3& point, float maxDistance, NavPolyRef& ref,
                         glm::vec3& nearest) const = 0;
    // Path search and straightening between two snapped points on polygons `startRef` and `endRef`.
    virtual NavPath Path(NavPolyRef startRef, const glm::vec3& start, NavPolyRef endRef,
                         const glm::vec3& end) const = 0;

    int polygonCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Runs Recast on prepared input; null with `error` set when a step fails.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavBuildInput& input, const NavMeshDef& def,
                                              std::string& error);

// Steering settings of one agent, as the crowd takes them.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 6.0f;
    float pathOptimizationRange = 15.0f;
    float separationWeight = 0.0f;
    bool avoidOthers = false; // obstacle avoidance and separation
    int avoidanceType = 0;    // index of the avoidance preset (NavAvoidanceQuality)
};

enum class NavAgentMotion { Invalid, Walking, OffMesh };
enum class NavTargetState { None, Failed, Valid, Requesting, WaitingForQueue, WaitingForPath, Velocity };

// What the navigation system reads of a crowd agent, refreshed by the crowd's Update.
struct NavAgentState {
    bool active = false;
    NavAgentMotion motion = NavAgentMotion::Invalid;
    NavTargetState target = NavTargetState::None;
    bool partial = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    // Length of the steering corners when they reach the end of the path, else -1.
    float cornerDistance = -1.0f;
    // Where the path corridor ends.
    glm::vec3 corridorTarget{0.0f};
};

// The crowd on one navmesh: slots of agents, moved together once per frame.
class NavCrowd {
public:
    // Null when the crowd cannot be made. Sets the avoidance presets (see NavigationSystem.h).
    static std::unique_ptr<NavCrowd> Create(const NavMeshData& mesh, int maxAgents, float maxAgentRadius);
    virtual ~NavCrowd() = default;

    // The slot of a new agent at `position` (already snapped), or -1 when the crowd is full.
    virtual int Add(const glm::vec3& position, const NavAgentParams& params) = 0;
    virtual void Remove(int index) = 0;
    virtual bool RequestTarget(int index, NavPolyRef ref, const glm::vec3& position) = 0;
    virtual void ResetTarget(int index) = 0;
    virtual void SetParams(int index, const NavAgentParams& params) = 0;
    // Moves the agent to `position` on polygon `ref` at once: corridor and boundary start there,
    // every velocity is dropped, no target.
    virtual void Teleport(int index, NavPolyRef ref, const glm::vec3& position) = 0;
    // Advances every agent by `dt` (a non-positive dt only refreshes the states).
    virtual void Update(float dt) = 0;
    virtual const NavAgentState& State(int index) const = 0;
    // Metres along the whole straightened corridor from the agent to the end of its path; the
    // straight distance when it cannot be straightened.
    virtual float RemainingDistance(int index) const = 0;
};

} // namespace engine
