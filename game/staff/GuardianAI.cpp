/*
 * Gives a guard its choice of cell and its behaviour at that cell, and passes both to StaffRound
 * together with the post's position. The post is where the guard stood at creation, and its height
 * decides which floor is watched. Guarding follows one attempt through walking, a short pause and
 * repeated threats, and tests at each stage whether the attempt still goes on. The movement
 * callback and the animator's end flag tell it when to move on.
 */
#include "game/staff/GuardianAI.h"

#include "engine/core/GameObject.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/level/PrisonInfo.h"
#include "game/staff/GuardianAnimationController.h"
#include "game/staff/StaffCellChoice.h"
#include "game/staff/StaffRound.h"
#include "game/staff/StatsRow.h"
#include "game/zones/LevelByUpgrades.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace prison {

void GuardianAI::OnCreate() {
    AIMovement::OnCreate();
    _animatorController = gameObject().GetComponent<GuardianAnimationController>();
    _startPosition = transform().position();
}

void GuardianAI::OnEnabled() {
    StartRoutine(WatchingCellBehaviour());
}

// OnLevelUp covers later levels only, so the current level's speed is applied once by hand.
void GuardianAI::OnBeforeFirstFrame() {
    if (LevelByUpgrades* level = _levelByUpgrades.Get()) {
        level->OnLevelUp.Subscribe(*this, &GuardianAI::UpdateStats);
    }
    UpdateStats();
}

void GuardianAI::UpdateStats() {
    const LevelByUpgrades* level = _levelByUpgrades.Get();
    const StatsByLevel* row = StatsRowForLevel(_stats, level != nullptr ? level->Level() : 0);
    if (row == nullptr) {
        return;
    }
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetSpeed(row->MoveSpeed);
    }
}

int GuardianAI::FloorIndex() const {
    // Rounding allows for a post slightly off its storey's height: 4.3 / 4 is 1.075 and gives
    // floor 1, while from 6.0 (1.5) it becomes floor 2.
    return static_cast<int>(std::lround(_startPosition.y / kStoreyHeight));
}

bool GuardianAI::AttemptUnderWay(const Cell& cell) {
    const auto& objects = cell.CellObjects();
    return std::any_of(objects.begin(), objects.end(), [](const engine::Ref<CellObjectBase>& object) {
        return object && object->State() == ECellObjectState::Busy;
    });
}

Cell* GuardianAI::NextAttemptCell() const {
    const PrisonInfo* info = _prisonInfo.Get();
    if (info == nullptr) {
        return nullptr;
    }
    const int floor = FloorIndex();
    std::vector<Cell*> attempts;
    for (Cell* cell : info->ActiveCells()) {
        if (cell->FloorIndex == floor && AttemptUnderWay(*cell)) {
            attempts.push_back(cell);
        }
    }
    return FirstWithoutPlayer(attempts);
}

// Not a coroutine itself: it returns the routine made by StaffRound, which gets the cell choice
// and the work at the cell as callbacks.
engine::Routine GuardianAI::WatchingCellBehaviour() {
    return StaffRound(
        *this, _startPosition, _guarding, [this] { return NextAttemptCell(); },
        [this](engine::Ref<Cell> cell) { return Guarding(std::move(cell)); });
}

engine::Routine GuardianAI::Guarding(engine::Ref<Cell> cell) {
    // Holds the cell by Ref, so a cell that is destroyed or deactivated counts as an attempt that
    // is over.
    const auto underWay = [cell] {
        const Cell* c = cell.Get();
        return c != nullptr && c->gameObject().activeInHierarchy() && AttemptUnderWay(*c);
    };
    engine::Ref<GuardianAI> self(this);
    // Has to be cleared before the walk starts, or the arrival at the previous cell would count
    // for this one.
    _arrived = false;
    MoveToAndLookAt(cell->WaitPoint(), cell->transform().position(), [self] {
        if (GuardianAI* guardian = self.Get()) {
            guardian->_arrived = true;
        }
    });
    co_await engine::WaitUntil{[this, underWay] {
        return _arrived || !underWay();
    }};
    // The attempt ended before the guard got there, so there is nobody to threaten.
    if (!_arrived) {
        co_return;
    }
    co_await engine::WaitForSeconds{kArrivalTurnSeconds};
    while (underWay()) {
        GuardianAnimationController* animator = _animatorController.Get();
        // Without an animator no gesture would ever report its end, so the guard just stands there
        // until the attempt is over.
        if (animator == nullptr) {
            co_await engine::WaitWhile{underWay};
            break;
        }
        animator->Threaten();
        // Waits for the gesture to finish before the next one is fired, but stops waiting as soon
        // as the attempt ends.
        co_await engine::WaitUntil{[this, underWay] {
            const GuardianAnimationController* a = _animatorController.Get();
            return a == nullptr || a->IsThreatenEnd() || !underWay();
        }};
    }
}

} // namespace prison
