/*
 * Turns an agent's velocity into an animation value: moving at 1.5 with a configured speed of 3
 * gives 0.5.
 */
#include "game/staff/AgentMoveState.h"

#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace prison {

float AgentMoveState(const engine::NavAgent* agent) {
    if (agent == nullptr || agent->speed() == 0.0f) {
        return 0.0f;
    }
    return std::min(glm::length(agent->velocity()) / agent->speed(), 1.0f);
}

} // namespace prison
