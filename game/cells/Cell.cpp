/*
 * Ties a cell's beds, inmates and breakable objects to the values kept in the preferences store. A
 * new prisoner passes through TryTakePrisoner, which reserves a bed, then OnPrisonerArrived, which
 * marks it Busy and saves the count, and finally OnPrisonerEscapeCell, which drops the prisoner
 * and saves again. At start TrySpawnPrisoners goes the other way and turns the saved count back
 * into prisoners in beds. Beds have to be collected before the count is read, because the count is
 * limited by them. When the furnishing changes, UpdateStats carries the occupants over to the new
 * beds.
 */
#include "game/cells/Cell.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/cells/CellContentView.h"
#include "game/cells/CellObjectBase.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerAnimatorController.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/PrisonerView.h"
#include "game/prisoners/SequrityAI.h"
#include "game/prisoners/SequrityAnimatorController.h"
#include "game/zones/LevelByUpgrades.h"

namespace prison {

void Cell::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &Cell::Construct);
}

void Cell::Construct(PrisonerSpawner* prisonerSpawner) {
    _prisonerSpawner = prisonerSpawner;
}

// Falls back to the cell's own position when no wait point is set, so the escort still has
// somewhere to go.
glm::vec3 Cell::WaitPoint() const {
    const engine::GameObject* point = _waitPoint.Get();
    return point != nullptr ? point->transform().position() : transform().position();
}

// Any stored value other than Dirty reads as Free, as does a cell that has no saved value yet.
ECellState Cell::State() const {
    return LoadSavedInt(kSavedStateSuffix, static_cast<int>(ECellState::Free)) ==
                   static_cast<int>(ECellState::Dirty)
               ? ECellState::Dirty
               : ECellState::Free;
}

void Cell::SetState(ECellState state) {
    StoreSavedInt(kSavedStateSuffix, static_cast<int>(state));
}

int Cell::_prisonersCount() const {
    // No more inmates than the beds of the cell's current furnishing.
    int beds = 0;
    // Inactive and destroyed beds don't count towards the limit. With 3 saved inmates and 2 active
    // beds the result is 2; before CollectBeds has run the list is empty and the limit is 0.
    for (const engine::Ref<CellsBed>& ref : _cellsBeds) {
        if (const CellsBed* bed = ref.Get(); bed != nullptr && bed->gameObject().activeInHierarchy()) {
            ++beds;
        }
    }
    return LoadSavedInt(kPrisonerCountSuffix, 0, 0, beds);
}

void Cell::Set_prisonersCount(int count) {
    StoreSavedInt(kPrisonerCountSuffix, count);
}

int Cell::Level() const {
    const LevelByUpgrades* level = _roomLevel.Get();
    return level != nullptr ? level->Level() : 0;
}

void Cell::OnCreate() {
    Room::OnCreate();
    _roomLevel = gameObject().GetComponent<LevelByUpgrades>();
    _cellObjects.clear();
    for (CellObjectBase* object : gameObject().GetComponentsInChildren<CellObjectBase>()) {
        _cellObjects.emplace_back(object);
    }
    // Setup gives each object its back reference to this cell, through which it later reports its
    // changes of state.
    for (const engine::Ref<CellObjectBase>& object : _cellObjects) {
        if (CellObjectBase* o = object.Get()) {
            o->Setup(*this);
        }
    }
    // Every object starts whole, so a Dirty state saved by an earlier run is
    // written back as Free.
    RederiveState();
    // From here on each switch of the furnishing reaches OnRoomLevelUp, which moves the occupants
    // to the new beds.
    if (CellContentView* view = _cellContentView.Get()) {
        view->OnUpdateViewEvent.Subscribe(*this, &Cell::OnRoomLevelUp);
    }
}

void Cell::OnBeforeFirstFrame() {
    TrySpawnPrisoners();
}

void Cell::OnCellObjectStateChanged() {
    RederiveState();
}

// Scans all the objects instead of trusting the one that changed: when the window is repaired
// while the crack still needs fixing, the cell has to stay Dirty. An object that is Busy doesn't
// count as broken.
void Cell::RederiveState() {
    bool broken = false;
    for (const engine::Ref<CellObjectBase>& object : _cellObjects) {
        if (const CellObjectBase* o = object.Get();
            o != nullptr && o->State() == ECellObjectState::NeedFixing) {
            broken = true;
        }
    }
    SetState(broken ? ECellState::Dirty : ECellState::Free);
}

void Cell::CollectBeds() {
    _cellsBeds.clear();
    for (CellsBed* bed : gameObject().GetComponentsInChildren<CellsBed>()) {
        _cellsBeds.emplace_back(bed);
    }
    _bedsTaken = true;
}

bool Cell::IsAvailable() const {
    return TryGetFreeBed() != nullptr;
}

// Returns the first match in collection order. A bed in WaitingPrisoner is passed over, so a bed
// reserved for a prisoner still walking isn't given away twice.
CellsBed* Cell::TryGetFreeBed() const {
    for (const engine::Ref<CellsBed>& ref : _cellsBeds) {
        CellsBed* bed = ref.Get();
        if (bed != nullptr && bed->State() == CellsBed::EState::Free &&
            bed->gameObject().activeInHierarchy()) {
            return bed;
        }
    }
    return nullptr;
}

// Finds a reservation by state alone, whoever it was made for. OnPrisonerArrived uses it when the
// bed it was given is gone or inactive.
CellsBed* Cell::TryGetWaitingBed() const {
    for (const engine::Ref<CellsBed>& ref : _cellsBeds) {
        CellsBed* bed = ref.Get();
        if (bed != nullptr && bed->State() == CellsBed::EState::WaitingPrisoner &&
            bed->gameObject().activeInHierarchy()) {
            return bed;
        }
    }
    return nullptr;
}

// Only a whole window counts; one that is Busy or already broken is not offered. The match goes by
// Type, not by the object's class.
bool Cell::CellObject_WindowAvailable() const {
    for (const engine::Ref<CellObjectBase>& object : _cellObjects) {
        if (const CellObjectBase* o = object.Get();
            o != nullptr && o->Type == ECellObjectType::Window && o->State() == ECellObjectState::Repaired) {
            return true;
        }
    }
    return false;
}

bool Cell::CellObject_CrackAvailable() const {
    for (const engine::Ref<CellObjectBase>& object : _cellObjects) {
        if (const CellObjectBase* o = object.Get();
            o != nullptr && o->Type == ECellObjectType::Crack && o->State() == ECellObjectState::Repaired) {
            return true;
        }
    }
    return false;
}

// Unlike the two checks above, this ignores the state, so the object returned may be Busy or
// broken. With several of one type the first collected wins.
CellObjectBase* Cell::GetCellObject(ECellObjectType type) const {
    for (const engine::Ref<CellObjectBase>& object : _cellObjects) {
        if (CellObjectBase* o = object.Get(); o != nullptr && o->Type == type) {
            return o;
        }
    }
    return nullptr;
}

void Cell::SaveCount() {
    Set_prisonersCount(static_cast<int>(Prisoners.size()));
}

void Cell::TrySpawnPrisoners() {
    // Must come before _prisonersCount, which limits the saved number by the beds in this list.
    CollectBeds();
    PrisonerSpawner* spawner = _prisonerSpawner.Get();
    const int saved = _prisonersCount();
    for (int i = 0; i < saved && spawner != nullptr; ++i) {
        CellsBed* bed = TryGetFreeBed();
        if (bed == nullptr) {
            break;
        }
        // Marking the bed Busy makes the next TryGetFreeBed skip it. With 2 saved inmates and beds
        // A and B, the first pass fills A and the second fills B.
        bed->SetState(CellsBed::EState::Busy);
        const engine::Transform& point = bed->WaitPoint ? bed->WaitPoint->transform() : bed->transform();
        PrisonerAI* prisoner = spawner->SpawnPrisonerInCell(point.position(), point.rotation());
        if (prisoner == nullptr) {
            break;
        }
        prisoner->IsInCustody = true;
        if (PrisonerView* view = prisoner->PrisonerView.Get()) {
            // Only prisoners on the ground floor get their clothes switched on here; on upper
            // floors the view is disabled and told its floor instead.
            if (FloorIndex <= 0) {
                view->EnableRandomPrisonerClothes();
            } else {
                view->Disable();
                view->CurrentFloorIndex = FloorIndex;
            }
        }
        // SetPrisoner subscribes the bed to the prisoner's events, so it has to precede
        // OnMovedToCell for the bed to be listening by then.
        bed->SetPrisoner(prisoner);
        prisoner->OnGoExitEvent.Subscribe(*this, &Cell::OnPrisonerEscapeCell);
        Prisoners.emplace_back(prisoner);
        prisoner->OnMovedToCell(*this);
    }
}

void Cell::TryTakePrisoner(PrisonerAI& prisoner) {
    engine::Ref<SequrityAI> escort(prisoner.Sequrity());
    prisoner.OnGoExitEvent.Subscribe(*this, &Cell::OnPrisonerEscapeCell);
    if (PrisonerAnimatorController* animator = prisoner.animatorController()) {
        animator->Crying();
    }
    CellsBed* bed = TryGetFreeBed();
    if (bed == nullptr) {
        return;
    }
    // The reservation is made before the walk begins, so IsAvailable stops counting this bed at
    // once. The prisoner joins Prisoners and the saved count only on arrival.
    bed->SetState(CellsBed::EState::WaitingPrisoner);
    bed->SetPrisoner(&prisoner);

    // The callback runs later, when the cell, the prisoner or the bed may have been destroyed. It
    // therefore holds Refs and checks them, not raw pointers.
    engine::Ref<Cell> self(this);
    engine::Ref<PrisonerAI> prisonerRef(&prisoner);
    engine::Ref<CellsBed> bedRef(bed);
    const engine::GameObject* bedPoint = bed->WaitPoint.Get();
    const glm::vec3 bedPosition =
        bedPoint != nullptr ? bedPoint->transform().position() : bed->transform().position();
    prisoner.MoveTo(
        bedPosition,
        [self, prisonerRef, bedRef] {
            if (Cell* cell = self.Get()) {
                cell->OnPrisonerArrived(prisonerRef, bedRef);
            }
        },
        0.0f);

    if (SequrityAI* guard = escort.Get()) {
        const glm::vec3 cellPosition = transform().position();
        guard->MoveTo(
            WaitPoint(),
            [escort, cellPosition] {
                if (SequrityAI* g = escort.Get()) {
                    g->LookAtSmooth(cellPosition, 0.15f);
                }
            },
            0.6f);
        if (SequrityAnimatorController* animator = guard->animatorController()) {
            animator->Pointing();
        }
    }
}

// Ends the walk begun in TryTakePrisoner. A prisoner destroyed on the way leaves the list and the
// saved count untouched.
void Cell::OnPrisonerArrived(engine::Ref<PrisonerAI> prisonerRef, engine::Ref<CellsBed> bedRef) {
    PrisonerAI* prisoner = prisonerRef.Get();
    if (prisoner == nullptr) {
        return;
    }
    Prisoners.push_back(prisonerRef);
    SaveCount();
    CellsBed* bed = bedRef.Get();
    if (bed == nullptr || !bed->gameObject().activeInHierarchy()) {
        // The cell changed level on the way: the reserved bed moved to the new
        // furnishing.
        bed = TryGetWaitingBed();
    }
    if (bed != nullptr) {
        bed->SetState(CellsBed::EState::Busy);
    }
    prisoner->OnMovedToCell(*this);
}

// Frees only the cell's side: the bed hears the same event and sets itself Free in
// CellsBed::OnPrisonerFree. A prisoner that leaves before arriving isn't in the list, so nothing
// is erased.
void Cell::OnPrisonerEscapeCell(PrisonerAI& prisoner) {
    prisoner.OnGoExitEvent.Unsubscribe(*this, &Cell::OnPrisonerEscapeCell);
    std::erase_if(Prisoners, [&](const engine::Ref<PrisonerAI>& p) { return p.Get() == &prisoner; });
    SaveCount();
}

// Copies occupants by index. With old beds Busy and Free and three new ones, the first becomes
// Busy, the second Free, and the third keeps its own state. WaitingPrisoner is copied too, which
// lets OnPrisonerArrived find the reservation again.
void Cell::UpdateStats() {
    // Before the first collection there is no earlier furnishing to copy from.
    if (!_bedsTaken) {
        CollectBeds();
        return;
    }
    // Has to be a copy, because CollectBeds clears _cellsBeds before filling it again.
    const std::vector<engine::Ref<CellsBed>> old = _cellsBeds;
    CollectBeds();
    for (std::size_t i = 0; i < old.size() && i < _cellsBeds.size(); ++i) {
        const CellsBed* before = old[i].Get();
        CellsBed* after = _cellsBeds[i].Get();
        if (before == nullptr || after == nullptr) {
            continue;
        }
        after->SetPrisoner(before->Prisoner());
        after->SetState(before->State());
    }
}

void Cell::OnRoomLevelUp() {
    UpdateStats();
    // A second level up during the pulse would otherwise start from a half-grown scale. Stopping
    // the old tween and resetting to 1 lets the pulse run from 1 to 1.1 and back.
    if (_scaleTweener.IsActive()) {
        _scaleTweener.Kill();
    }
    transform().SetLocalScale(glm::vec3(1.0f));
    _scaleTweener = engine::tweens::Scale(transform(), 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace prison
