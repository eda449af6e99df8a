#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/prisoners/AIMovement.h"

#include <glm/glm.hpp>
#include <vector>

namespace prison {

class Cell;
class HelperAnimatorController;
class ItemGiver;
class LevelByUpgrades;
class PorterInventory;
class PrisonInfo;
class PrisonerInteractZone;

// A hired carrier bound to one item source: waits at home until an active cell needs its item (one
// of the cell's inmates is queued at, or walking to, a closed counter that takes that item), fetches
// a full stack at the source, walks to that counter's hand-over area, hands over one item the way the
// player does, keeps the rest for the next trip and goes home.
class PorterAI : public AIMovement {
public:
    struct StatsByLevel {
        // Agent speed, metres per second.
        float MoveSpeed = 3.0f;
        // Largest stack it carries.
        int InventoryCapacity = 3;
    };

    // Seconds between two items at the source, and the pause after a delivery.
    static constexpr float kItemSeconds = 0.5f;
    static constexpr float kDeliveredPauseSeconds = 0.5f;

    // Set by the level.
    engine::Ref<ItemGiver> _itemGiver;
    engine::Ref<LevelByUpgrades> _levelByUpgrades;
    // Row 0 for level 0; at least one row.
    std::vector<StatsByLevel> _stats;
    engine::Ref<PrisonInfo> _prisonInfo;

    const glm::vec3& StartPosition() const { return _startPosition; }
    PorterInventory* Inventory() const { return _inventory.Get(); }

protected:
    void OnCreate() override;
    void OnEnabled() override;

private:
    void UpdateStats();
    void CheckCarryAnimState();
    bool CellNeed(const Cell& cell) const;
    // The closed counter taking the porter's item that one of the cell's inmates waits at, or null.
    PrisonerInteractZone* NeedZoneOf(const Cell& cell) const;
    // The needing active cell to serve next, or null.
    Cell* NextNeedingCell() const;
    engine::Routine WaitingCellBehaviour();
    engine::Routine Carrying(engine::Ref<Cell> cell);
    void Arrive() { _arrived = true; }

    engine::Ref<PorterInventory> _inventory;
    engine::Ref<HelperAnimatorController> _animatorController;
    glm::vec3 _startPosition{0.0f};
    bool _arrived = false;
    engine::RoutineHandle _carrying;
};

} // namespace prison
