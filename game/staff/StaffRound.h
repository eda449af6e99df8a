#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <glm/glm.hpp>

namespace prison {

class AIMovement;
class Cell;

// The round every staff member walks for as long as it is enabled: home, then wait (testing once a
// frame) until `next` names a cell; serve that cell with `serve`, a routine of its own kept in
// `job`, and wait for its end; home again. `staff` and `job` belong to the component that runs
// the round, which owns the routine.
engine::Routine StaffRound(AIMovement& staff, glm::vec3 home, engine::RoutineHandle& job,
                           std::function<Cell*()> next,
                           std::function<engine::Routine(engine::Ref<Cell>)> serve);

} // namespace prison
