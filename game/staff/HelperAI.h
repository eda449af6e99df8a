#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/prisoners/AIMovement.h"

#include <glm/glm.hpp>
#include <vector>

namespace prison {

class Cell;
class CellObjectBase;
class HelperAnimatorController;
class HelperInventory;
class LevelByUpgrades;

// A hired repairer of a fixed set of cells: waits at home until one of its cells is dirty, walks to
// each broken object of that cell in turn, repairs it at the rate of its level, and goes home.
// Cells the player is not standing in are served first; among those the order of _cells holds.
class HelperAI : public AIMovement {
public:
    struct StatsByLevel {
        // Agent speed, metres per second.
        float MoveSpeed = 3.0f;
        // Repair factor handed to the cell object: larger repairs faster.
        float InteractDuration = 1.0f;
    };

    // Set by the level.
    std::vector<engine::Ref<Cell>> _cells;
    engine::Ref<LevelByUpgrades> _levelByUpgrades;
    // Row 0 for level 0; at least one row.
    std::vector<StatsByLevel> _stats;
    engine::Ref<HelperInventory> _inventory;

    const glm::vec3& StartPosition() const { return _startPosition; }
    float CurrentInteractDuration() const { return _currentInteractDuration; }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;

private:
    void UpdateStats();
    // The active dirty cell to serve next, or null.
    Cell* NextDirtyCell() const;
    engine::Routine WaitingCellBehaviour();
    engine::Routine CleaningBehaviour(engine::Ref<Cell> cell);

    engine::Ref<HelperAnimatorController> _customerAnimatorController;
    glm::vec3 _startPosition{0.0f};
    float _currentInteractDuration = 1.0f;
    bool _arrived = false;
    engine::RoutineHandle _cleaning;
};

} // namespace prison
