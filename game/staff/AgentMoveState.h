#pragma once

namespace engine {
class NavAgent;
}

namespace prison {

// The staff animators' "MoveState": the agent's current speed over its configured speed, at most 1;
// 0 without an agent or with a configured speed of 0.
float AgentMoveState(const engine::NavAgent* agent);

} // namespace prison
