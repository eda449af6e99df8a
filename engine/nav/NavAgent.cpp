/*
 * Keeps an agent's settings valid and passes its movement requests and queries to the navigation
 * system, which does the actual moving. Setters all funnel through SetDef, which filters each
 * value and then tells the system to apply the result. The system is looked up on every call, so
 * without one the queries return neutral answers and requests are refused. Enabling registers the
 * agent and disabling unregisters it.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// A bad value is logged and replaced by the previous one.
void Take(float& field, float value, bool mustBePositive, const char* what, const NavAgent& agent) {
    // NaN and infinity fail for every field. Zero passes for speed or stopping distance, but not
    // for radius and height, which are taken with mustBePositive.
    const bool ok = std::isfinite(value) && (mustBePositive ? value > 0.0f : value >= 0.0f);
    // The store below has no check of its own, so a bad value has to leave the function here. The
    // message reads the field while it still holds the old value.
    WARDEN_FAIL_IF(!ok, Warning, Nav,
                   "agent '" + agent.gameObject().name() + "': " + what + " " + std::to_string(value) +
                       " is not valid; kept " + std::to_string(field));
    field = value;
}

} // namespace

NavigationSystem* NavAgent::system() const {
    return engine().FindSystem<NavigationSystem>();
}

// Each field is judged alone: a def with speed -1 and radius 0.4 keeps the old speed and still
// takes the new radius.
void NavAgent::SetDef(const NavAgentDef& def) {
    Take(_def.speed, def.speed, false, "speed", *this);
    Take(_def.acceleration, def.acceleration, false, "acceleration", *this);
    Take(_def.angularSpeed, def.angularSpeed, false, "angular speed", *this);
    Take(_def.stoppingDistance, def.stoppingDistance, false, "stopping distance", *this);
    Take(_def.radius, def.radius, true, "radius", *this);
    Take(_def.height, def.height, true, "height", *this);
    Take(_def.separationWeight, def.separationWeight, false, "separation weight", *this);
    _def.avoidance = def.avoidance;
    // With no system the checked values simply stay in _def.
    if (NavigationSystem* s = system()) {
        s->ApplyParameters(*this);
    }
}

// Like the other single-value setters, edits a copy of the current def, so the value gets the same
// check and reaches the system the same way.
void NavAgent::SetSpeed(float metresPerSecond) {
    NavAgentDef d = _def;
    d.speed = metresPerSecond;
    SetDef(d);
}

void NavAgent::SetAcceleration(float metresPerSecondSquared) {
    NavAgentDef d = _def;
    d.acceleration = metresPerSecondSquared;
    SetDef(d);
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
    NavAgentDef d = _def;
    d.angularSpeed = degreesPerSecond;
    SetDef(d);
}

void NavAgent::SetStoppingDistance(float metres) {
    NavAgentDef d = _def;
    d.stoppingDistance = metres;
    SetDef(d);
}

void NavAgent::SetRadius(float metres) {
    NavAgentDef d = _def;
    d.radius = metres;
    SetDef(d);
}

void NavAgent::SetHeight(float metres) {
    NavAgentDef d = _def;
    d.height = metres;
    SetDef(d);
}

void NavAgent::SetAvoidanceQuality(NavAvoidanceQuality quality) {
    NavAgentDef d = _def;
    d.avoidance = quality;
    SetDef(d);
}

// The enabled test comes first, so a disabled agent's request never reaches the system.
bool NavAgent::SetDestination(const glm::vec3& point) {
    NavigationSystem* s = system();
    return isActiveAndEnabled() && s != nullptr && s->RequestDestination(*this, point);
}

void NavAgent::ResetPath() {
    if (NavigationSystem* s = system(); s != nullptr && isActiveAndEnabled()) {
        s->ResetPath(*this);
    }
}

bool NavAgent::pathPending() const {
    const NavigationSystem* s = system();
    return s != nullptr && s->AgentPathPending(*this);
}

bool NavAgent::isPathPartial() const {
    const NavigationSystem* s = system();
    return s != nullptr && s->AgentPathPartial(*this);
}

// Also 0 when there is no system, so 0 alone does not prove arrival; hasPath() tells whether the
// agent is still walking.
float NavAgent::remainingDistance() const {
    const NavigationSystem* s = system();
    return s != nullptr ? s->AgentRemainingDistance(*this) : 0.0f;
}

glm::vec3 NavAgent::velocity() const {
    const NavigationSystem* s = system();
    return s != nullptr ? s->AgentVelocity(*this) : glm::vec3(0.0f);
}

bool NavAgent::Warp(const glm::vec3& point) {
    NavigationSystem* s = system();
    return isActiveAndEnabled() && s != nullptr && s->Warp(*this, point);
}

bool NavAgent::isOnNavMesh() const {
    const NavigationSystem* s = system();
    return s != nullptr && s->AgentOnNavMesh(*this);
}

void NavAgent::OnCreate() {
    // Settings given to the constructor get the same checks as SetDef.
    const NavAgentDef given = _def;
    // Start from the defaults so that a rejected value falls back to one: a constructor speed of
    // -1 ends up as 3.5. Without this reset the bad value would itself be the previous one that is
    // kept.
    _def = NavAgentDef{};
    SetDef(given);
}

void NavAgent::OnEnabled() {
    engine().System<NavigationSystem>().Register(*this);
}

void NavAgent::OnDisabled() {
    if (NavigationSystem* s = system()) {
        s->Unregister(*this);
    }
}

} // namespace engine
