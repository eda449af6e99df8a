#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/prisoners/AIMovement.h"

#include <glm/glm.hpp>
#include <vector>

namespace prison {

class Cell;
class GuardianAnimationController;
class LevelByUpgrades;
class PrisonInfo;

// A hired guard at a post: watches the active cells of its post's floor, and while an escape
// attempt is under way in one of them (a cell object is Busy) walks to that cell's door, faces
// the cell and threatens again and again until the attempt is over; then it walks back to its
// post. It never ends an attempt itself: only the player does.
class GuardianAI : public AIMovement {
public:
    struct StatsByLevel {
        // Agent speed, metres per second.
        float MoveSpeed = 3.0f;
    };

    // Height of a storey: the post's floor is the nearest multiple of it below or above.
    static constexpr float kStoreyHeight = 4.0f;

    // Set by the level.
    engine::Ref<LevelByUpgrades> _levelByUpgrades;
    // Row 0 for level 0; at least one row.
    std::vector<StatsByLevel> _stats;
    engine::Ref<PrisonInfo> _prisonInfo;

    const glm::vec3& StartPosition() const { return _startPosition; }
    // The floor of the post (0 is the ground floor).
    int FloorIndex() const;
    GuardianAnimationController* animatorController() const { return _animatorController.Get(); }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;

private:
    void UpdateStats();
    static bool AttemptUnderWay(const Cell& cell);
    // The watched cell with an attempt to face next, or null.
    Cell* NextAttemptCell() const;
    engine::Routine WatchingCellBehaviour();
    engine::Routine Guarding(engine::Ref<Cell> cell);

    engine::Ref<GuardianAnimationController> _animatorController;
    glm::vec3 _startPosition{0.0f};
    bool _arrived = false;
    engine::RoutineHandle _guarding;
};

} // namespace prison
