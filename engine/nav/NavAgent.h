#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class NavigationSystem;

// How hard an agent works to steer around other agents. Each level is a sampling preset of the
// crowd's velocity-obstacle avoidance; None turns avoidance and separation off (agents still push
// apart when they overlap).
enum class NavAvoidanceQuality { None, Low, Medium, High };

// Settings of a navigation agent. Metres, seconds, degrees.
struct NavAgentDef {
    float speed = 3.5f;          // top speed, m/s
    float acceleration = 8.0f;   // m/s^2; also the rate it brakes at
    float angularSpeed = 360.0f; // degrees/s the transform turns toward the velocity; 0 never turns it
    // The agent brakes once the rest of its path is this short (it then coasts a little at its
    // acceleration, so it comes to rest a bit closer).
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    NavAvoidanceQuality avoidance = NavAvoidanceQuality::Medium;
    // How strongly it keeps apart from neighbours while walking. Kept light: measured, stronger separation
    // slows a crowd's flow through doorways and onto ramps (see NavigationSystem.h).
    float separationWeight = 0.5f;
};

// Walks its object over the navmesh of the navigation system: set a destination, and every frame (in the
// AdvanceAgents hook) the crowd moves the agent and its transform follows, turning toward the velocity.
// The crowd owns the position: move an agent with Warp, not by writing its transform.
//
// Placement: on enable the agent is snapped onto the navmesh from its transform position (place the object
// first). Disabled (or its object inactive) it leaves the crowd, forgets its path and ignores requests;
// enabled again it is placed at the transform position of that moment.
//
// Arrival: within two radii of the end of its path the agent walks straight in without avoiding others
// (the final approach), and it brakes once the rest of the path is within its stopping distance (at least
// 0.05 m); then hasPath() turns false.
class NavAgent : public Component {
public:
    NavAgent() = default;
    explicit NavAgent(const NavAgentDef& def) : _def(def) {}

    const NavAgentDef& def() const { return _def; }
    void SetDef(const NavAgentDef& def);

    float speed() const { return _def.speed; }
    void SetSpeed(float metresPerSecond);
    float acceleration() const { return _def.acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return _def.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return _def.stoppingDistance; }
    void SetStoppingDistance(float metres);
    float radius() const { return _def.radius; }
    void SetRadius(float metres);
    float height() const { return _def.height; }
    void SetHeight(float metres);
    NavAvoidanceQuality avoidanceQuality() const { return _def.avoidance; }
    void SetAvoidanceQuality(NavAvoidanceQuality quality);

    // Walks to the navmesh point nearest to `point` (within the navmesh's snapDistance). False, and nothing
    // changes, when disabled, not on the navmesh, or the point is off the navmesh.
    bool SetDestination(const glm::vec3& point);
    // Stops walking: the agent brakes at its acceleration.
    void ResetPath();
    // Walking toward a destination (also while the crowd still searches the path).
    bool hasPath() const { return _hasPath; }
    // The crowd is still searching the full path (the agent already walks the first part of it).
    bool pathPending() const;
    // The path cannot reach the destination; the agent walks to the nearest reachable point.
    bool isPathPartial() const;
    // The snapped destination of the last successful SetDestination.
    const glm::vec3& destination() const { return _destination; }
    // Metres left along the path corners to the end of the path. While the path is still pending: the
    // straight distance to the destination; after arrival: the straight distance to where the path ended;
    // with no destination ever set: 0.
    float remainingDistance() const;
    // Current velocity, m/s (y is 0: the crowd moves in the ground plane and follows the floor height).
    glm::vec3 velocity() const;

    // Teleports to the navmesh point nearest to `point` at once (transform too), keeping its destination.
    // False, and nothing changes, when disabled or the point is off the navmesh.
    bool Warp(const glm::vec3& point);
    bool isOnNavMesh() const;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system() const;

    NavAgentDef _def;
    // Slot in the crowd, or -1. Slots are reused once freed: the system maps slots back to agents.
    int _crowdIndex = -1;
    bool _hasPath = false;
    bool _everHadDestination = false;
    bool _warnedOffMesh = false;
    // Walking the last stretch straight in, avoidance off (see NavigationSystem.cpp).
    bool _finalApproach = false;
    glm::vec3 _destination{0.0f};
    // Where the path ended when the agent braked for arrival.
    glm::vec3 _pathEnd{0.0f};
};

} // namespace engine
