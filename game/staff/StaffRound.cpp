/*
 * Runs the endless home, wait and serve loop of a staff member, leaving choice and work to
 * callbacks.
 */
#include "game/staff/StaffRound.h"

#include "game/cells/Cell.h"
#include "game/prisoners/AIMovement.h"

namespace prison {

engine::Routine StaffRound(AIMovement& staff, glm::vec3 home, engine::RoutineHandle& job,
                           std::function<Cell*()> next,
                           std::function<engine::Routine(engine::Ref<Cell>)> serve) {
    while (true) {
        staff.MoveTo(home);
        co_await engine::WaitUntil{[&next] {
            return next() != nullptr;
        }};
        // The wait keeps no result, so the choice is made again and may be null by now.
        Cell* cell = next();
        if (cell == nullptr) {
            continue;
        }
        job = staff.StartRoutine(serve(engine::Ref<Cell>(cell)));
        co_await job;
    }
}

} // namespace prison
