/*
 * Gives a helper its choice of dirty cell and its cleaning work there, and passes both to
 * StaffRound together with its start position. CleaningBehaviour repairs a cell's broken objects
 * one after another: it walks to an object, shows the tool and the animation, starts the object's
 * own timed interaction and waits until the object is no longer broken. The level's stats row sets
 * the walking speed and the length of that interaction.
 */
#include "game/staff/HelperAI.h"

#include "engine/core/GameObject.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/staff/HelperAnimatorController.h"
#include "game/staff/HelperInventory.h"
#include "game/staff/StaffCellChoice.h"
#include "game/staff/StaffRound.h"
#include "game/staff/StatsRow.h"
#include "game/zones/LevelByUpgrades.h"

#include <utility>

namespace prison {

namespace {

bool IsBroken(const CellObjectBase* object) {
    return object != nullptr && object->State() == ECellObjectState::NeedFixing;
}

} // namespace

void HelperAI::OnCreate() {
    AIMovement::OnCreate();
    _customerAnimatorController = gameObject().GetComponent<HelperAnimatorController>();
    _startPosition = transform().position();
}

void HelperAI::OnEnabled() {
    StartRoutine(WaitingCellBehaviour());
}

void HelperAI::OnBeforeFirstFrame() {
    if (LevelByUpgrades* level = _levelByUpgrades.Get()) {
        level->OnLevelUp.Subscribe(*this, &HelperAI::UpdateStats);
    }
    UpdateStats();
}

void HelperAI::UpdateStats() {
    const LevelByUpgrades* level = _levelByUpgrades.Get();
    const StatsByLevel* row = StatsRowForLevel(_stats, level != nullptr ? level->Level() : 0);
    if (row == nullptr) {
        return;
    }
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetSpeed(row->MoveSpeed);
    }
    // Read when a repair starts, so a level-up does not change one already under way. Without a
    // row, speed and duration keep their values.
    _currentInteractDuration = row->InteractDuration;
}

Cell* HelperAI::NextDirtyCell() const {
    std::vector<Cell*> dirty;
    for (const engine::Ref<Cell>& ref : _cells) {
        Cell* cell = ref.Get();
        // Inactive cells in the list are passed over, even when dirty.
        if (cell != nullptr && cell->gameObject().activeInHierarchy() && cell->State() == ECellState::Dirty) {
            dirty.push_back(cell);
        }
    }
    return FirstWithoutPlayer(dirty);
}

engine::Routine HelperAI::WaitingCellBehaviour() {
    return StaffRound(
        *this, _startPosition, _cleaning, [this] { return NextDirtyCell(); },
        [this](engine::Ref<Cell> cell) { return CleaningBehaviour(std::move(cell)); });
}

// Each pass searches the cell's objects from the beginning, so one that breaks during the work is
// still picked up. The routine ends when none is broken or the cell is gone.
engine::Routine HelperAI::CleaningBehaviour(engine::Ref<Cell> cell) {
    while (true) {
        const Cell* owner = cell.Get();
        if (owner == nullptr) {
            co_return;
        }
        engine::Ref<CellObjectBase> target;
        for (const engine::Ref<CellObjectBase>& object : owner->CellObjects()) {
            if (IsBroken(object.Get())) {
                target = object;
                break;
            }
        }
        if (!target) {
            co_return;
        }
        _arrived = false;
        const engine::Transform* point = target->TriggerTransform();
        engine::Ref<HelperAI> self(this);
        // Prefers the object's trigger as the place to stand and falls back to the object's own
        // position.
        MoveTo(point != nullptr ? point->position() : target->transform().position(), [self] {
            if (HelperAI* helper = self.Get()) {
                helper->_arrived = true;
            }
        });
        // An object that was repaired by someone else, deactivated or destroyed no longer counts,
        // which ends both waits below.
        const auto stillBroken = [target] {
            const CellObjectBase* object = target.Get();
            return IsBroken(object) && object->gameObject().activeInHierarchy();
        };
        co_await engine::WaitUntil{[this, stillBroken] {
            return _arrived || !stillBroken();
        }};
        // Skipped when the object stopped being broken during the walk. A true result also proves
        // that target is not null, so it can be used directly here.
        if (stillBroken()) {
            const ECellObjectType type = target->Type;
            if (HelperInventory* inventory = _inventory.Get()) {
                inventory->Setup(type);
            }
            if (HelperAnimatorController* animator = _customerAnimatorController.Get()) {
                animator->SetInteractingState(true, type);
            }
            target->StartBotInteract(_currentInteractDuration);
            co_await engine::WaitUntil{[stillBroken] {
                return !stillBroken();
            }};
            // Looked up again because the animator may have gone during the wait.
            if (HelperAnimatorController* animator = _customerAnimatorController.Get()) {
                animator->SetInteractingState(false, ECellObjectType::Nothing);
            }
        }
        if (HelperInventory* inventory = _inventory.Get()) {
            inventory->Disable();
        }
        // The search above tests only the state, so an object deactivated while it still needs
        // fixing would be chosen again on every pass if it were not marked here.
        if (CellObjectBase* object = target.Get()) {
            object->SetState(ECellObjectState::Repaired);
        }
    }
}

} // namespace prison
