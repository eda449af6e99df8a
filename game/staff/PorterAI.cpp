/*
 * Runs a carrier as two nested routines. The outer one, StaffRound, keeps asking NextNeedingCell
 * for work and starts Carrying for the answer; Carrying fills an empty stack at the source, looks
 * the counter up again and hands over there. NeedZoneOf is the one test of need behind both, so
 * choice and delivery agree on what counts. Walks report back through _arrived, which must be
 * cleared before each MoveTo that is waited on. Stack changes return through the inventory's
 * events and set the carrying pose.
 */
#include "game/staff/PorterAI.h"

#include "engine/core/GameObject.h"
#include "game/cells/Cell.h"
#include "game/level/PrisonInfo.h"
#include "game/player/ItemGiver.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/staff/HelperAnimatorController.h"
#include "game/staff/PorterInventory.h"
#include "game/staff/StaffCellChoice.h"
#include "game/staff/StaffRound.h"
#include "game/staff/StatsRow.h"
#include "game/zones/LevelByUpgrades.h"

#include <utility>

namespace prison {

void PorterAI::OnCreate() {
    AIMovement::OnCreate();
    // Has to be found before the subscriptions and UpdateStats below, which silently skip a null
    // inventory.
    _inventory = gameObject().GetComponent<PorterInventory>();
    _animatorController = gameObject().GetComponent<HelperAnimatorController>();
    if (PorterInventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Subscribe(*this, &PorterAI::CheckCarryAnimState);
        inventory->OnRemove.Subscribe(*this, &PorterAI::CheckCarryAnimState);
    }
    _startPosition = transform().position();
    if (LevelByUpgrades* level = _levelByUpgrades.Get()) {
        level->OnLevelUp.Subscribe(*this, &PorterAI::UpdateStats);
    }
    UpdateStats();
}

void PorterAI::OnEnabled() {
    StartRoutine(WaitingCellBehaviour());
}

void PorterAI::UpdateStats() {
    const LevelByUpgrades* level = _levelByUpgrades.Get();
    // Without a level source the first row applies; level 5 on a table of three rows gives the
    // last, index 2.
    const StatsByLevel* row = StatsRowForLevel(_stats, level != nullptr ? level->Level() : 0);
    if (row == nullptr) {
        return;
    }
    if (engine::NavAgent* agent = _agent.Get()) {
        agent->SetSpeed(row->MoveSpeed);
    }
    if (PorterInventory* inventory = _inventory.Get()) {
        inventory->SetCapacity(row->InventoryCapacity);
    }
}

void PorterAI::CheckCarryAnimState() {
    const PorterInventory* inventory = _inventory.Get();
    if (HelperAnimatorController* animator = _animatorController.Get();
        animator != nullptr && inventory != nullptr) {
        // Reads the stack itself, so one handler serves both events: going from 1 item to 0 drops
        // the pose, from 3 to 2 keeps it.
        animator->SetCarryingState(!inventory->IsEmpty());
    }
}

PrisonerInteractZone* PorterAI::NeedZoneOf(const Cell& cell) const {
    const ItemGiver* giver = _itemGiver.Get();
    const PrisonInfo* info = _prisonInfo.Get();
    if (giver == nullptr || info == nullptr) {
        return nullptr;
    }
    switch (giver->ItemType()) {
    case EItemType::Food:
    case EItemType::FirstAidKit:
        break;
    case EItemType::Cube:
    case EItemType::None:
        return nullptr;
    }
    // When several counters qualify, the order of this list decides: the first one awaiting an
    // inmate of the cell is returned.
    for (const engine::Ref<PrisonerInteractZone>& ref : info->_prisonerInteractZone) {
        PrisonerInteractZone* zone = ref.Get();
        if (zone == nullptr || zone->AcceptedItemType() != giver->ItemType() || !zone->IsClosed()) {
            continue;
        }
        for (const engine::Ref<PrisonerAI>& prisoner : cell.Prisoners) {
            if (const PrisonerAI* inmate = prisoner.Get(); inmate != nullptr && zone->Awaits(*inmate)) {
                return zone;
            }
        }
    }
    return nullptr;
}

bool PorterAI::CellNeed(const Cell& cell) const {
    return NeedZoneOf(cell) != nullptr;
}

Cell* PorterAI::NextNeedingCell() const {
    const PrisonInfo* info = _prisonInfo.Get();
    if (info == nullptr) {
        return nullptr;
    }
    std::vector<Cell*> needing;
    for (Cell* cell : info->ActiveCells()) {
        if (CellNeed(*cell)) {
            needing.push_back(cell);
        }
    }
    return FirstWithoutPlayer(needing);
}

engine::Routine PorterAI::WaitingCellBehaviour() {
    return StaffRound(
        *this, _startPosition, _carrying, [this] { return NextNeedingCell(); },
        [this](engine::Ref<Cell> cell) { return Carrying(std::move(cell)); });
}

engine::Routine PorterAI::Carrying(engine::Ref<Cell> cell) {
    engine::Ref<PorterAI> self(this);
    // Goes through a Ref, so an arrival reported after the porter is gone does nothing.
    const auto arrive = [self] {
        if (PorterAI* porter = self.Get()) {
            porter->Arrive();
        }
    };
    // Leftovers are used first: with 2 items still held the source is skipped and the porter heads
    // straight for the counter.
    if (_inventory && _inventory->IsEmpty()) {
        ItemGiver* giver = _itemGiver.Get();
        if (giver == nullptr) {
            co_return;
        }
        _arrived = false;
        const engine::Transform* source = giver->TriggerTransform();
        MoveTo(source != nullptr ? source->position() : giver->transform().position(), arrive);
        co_await engine::WaitUntil{[this] {
            return _arrived;
        }};
        // One request per pause until full: an empty stack of capacity 3 takes about 1.5 seconds
        // if each request yields an item.
        while (_inventory && !_inventory->IsFull() && _itemGiver) {
            _itemGiver->GiveItem(*_inventory);
            co_await engine::WaitForSeconds{kItemSeconds};
        }
    }
    const Cell* target = cell.Get();
    // Looked up anew, because the need may have ended or moved to another counter during the
    // fetch; with none, the stack is kept.
    PrisonerInteractZone* zone = target != nullptr ? NeedZoneOf(*target) : nullptr;
    if (zone != nullptr) {
        engine::Ref<PrisonerInteractZone> counter(zone);
        const engine::GameObject* handOver =
            zone->_takeItemTrigger ? &zone->_takeItemTrigger->gameObject() : nullptr;
        _arrived = false;
        MoveTo(handOver != nullptr ? handOver->transform().position() : zone->transform().position(), arrive);
        // Also ends when the cell or its need disappears, so the porter does not finish a
        // pointless walk; only a real arrival leads to the hand-over.
        co_await engine::WaitUntil{[this, cell] {
            const Cell* c = cell.Get();
            return _arrived || c == nullptr || !CellNeed(*c);
        }};
        if (_arrived && counter && _inventory) {
            counter->HandOverFrom(*_inventory);
        }
    }
    // Reached with or without a hand-over, so a trip that found no counter pauses too.
    co_await engine::WaitForSeconds{kDeliveredPauseSeconds};
}

} // namespace prison
