/*
 * Runs a jailed prisoner's cycle as a chain of routines. ChangeAction, called on arrival in bed,
 * either sends the prisoner out or starts ChangeActionRoutine, which waits, draws an action and
 * starts the routine for it. The break-out and need-zone routines finish by sending the prisoner
 * back to its cell, where the next arrival calls ChangeAction again. They wait on flags set from
 * outside, _arrived by the walk's callback and ActionCompleted by the need zone.
 */
#include "game/prisoners/PrisonerStateNew.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerAnimatorController.h"

namespace prison {

void PrisonerStateNew::Construct(PrisonInfo& prisonInfo, Player& player) {
    _prisonInfo = &prisonInfo;
    _player = &player;
}

void PrisonerStateNew::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PrisonerStateNew::Construct);
}

void PrisonerStateNew::OnCreate() {
    _prisoner = gameObject().GetComponent<PrisonerAI>();
    // Construct must have run before this for the level's settings to apply; otherwise the
    // defaults of LevelSettings are used.
    if (_prisonInfo != nullptr) {
        _levelSettings = &_prisonInfo->LevelSettings();
    }
}

bool PrisonerStateNew::IsTermOver() const {
    const float term = _levelSettings != nullptr ? _levelSettings->SecondsTermImprisonment
                                                 : LevelSettings{}.SecondsTermImprisonment;
    // Meaningful once ChangeAction has set the start. The comparison is strict: a start of 100
    // with a term of 60 is over just after 160, not at 160.
    return static_cast<float>(time().time) > _startTermTime + term;
}

void PrisonerStateNew::ChangeAction() {
    // Ends what is left of the previous action, so two actions cannot drive the prisoner at once.
    StopAllRoutines();
    // Negative means not started, so the term runs from the first arrival in bed and later
    // arrivals leave it alone.
    if (_startTermTime < 0.0f) {
        _startTermTime = static_cast<float>(time().time);
    }
    if (IsTermOver()) {
        if (PrisonerAI* prisoner = _prisoner.Get()) {
            prisoner->GoExit();
        }
        return;
    }
    StartRoutine(ChangeActionRoutine());
}

Cell* PrisonerStateNew::PrisonerCell() const {
    const PrisonerAI* prisoner = _prisoner.Get();
    return prisoner != nullptr ? prisoner->CurrentCell() : nullptr;
}

float PrisonerStateNew::ActionDelay() {
    const prison::LevelSettings settings =
        _levelSettings != nullptr ? *_levelSettings : prison::LevelSettings{};
    return settings.GetRandomToActionTime(engine().random());
}

// The tests fall through. With r = 0.03 a whole window is chosen, but if the window is not
// available the same draw also passes the crack test, since 0.03 is below 0.1. With a whole
// window, a crack is left the draws from 0.05 up to 0.1.
PrisonerStateNew::EAction PrisonerStateNew::PickAction(float r, bool windowAvailable, bool crackAvailable,
                                                       int cellLevel) {
    if (r < kWindowChance && windowAvailable) {
        return EAction::Window;
    }
    if (r < kCrackChance && crackAvailable && cellLevel <= kCrackMaxCellLevel) {
        return EAction::Crack;
    }
    return EAction::InteractZone;
}

engine::Routine PrisonerStateNew::ChangeActionRoutine() {
    co_await engine::WaitForSeconds{ActionDelay()};
    const float r = engine().random().Value();
    // The cell is read after the delay, so the choice uses the state of window and crack at that
    // moment.
    const Cell* cell = PrisonerCell();
    const EAction action = cell != nullptr ? PickAction(r, cell->CellObject_WindowAvailable(),
                                                        cell->CellObject_CrackAvailable(), cell->Level())
                                           : EAction::InteractZone;
    switch (action) {
    case EAction::Window:
        StartRoutine(CellObjectWindowRoutine());
        break;
    case EAction::Crack:
        StartRoutine(CellObjectCrackRoutine());
        break;
    case EAction::InteractZone:
        StartRoutine(InteractZoneRoutine());
        break;
    }
}

engine::Routine PrisonerStateNew::CellObjectWindowRoutine() {
    const Cell* cell = PrisonerCell();
    co_await CellObjectRoutine(cell != nullptr ? cell->GetCellObject(ECellObjectType::Window) : nullptr,
                               false);
}

engine::Routine PrisonerStateNew::CellObjectCrackRoutine() {
    const Cell* cell = PrisonerCell();
    co_await CellObjectRoutine(cell != nullptr ? cell->GetCellObject(ECellObjectType::Crack) : nullptr, true);
}

// The object is passed as a Ref by value because it may be destroyed while the routine is
// suspended; it is looked up again after the waits.
engine::Routine PrisonerStateNew::CellObjectRoutine(engine::Ref<CellObjectBase> cellObject,
                                                    bool lookAtObject) {
    CellObjectBase* target = cellObject.Get();
    PrisonerAI* prisoner = _prisoner.Get();
    if (target == nullptr || prisoner == nullptr) {
        co_return;
    }
    target->SetState(ECellObjectState::Busy);
    if (_prisonInfo != nullptr) {
        ++_prisonInfo->runCounts.escapeAttempts;
    }
    // Must come before the walk starts: a flag left from an earlier attempt would end the wait
    // below at once, and a reset after the call could wipe out an arrival reported immediately.
    _arrived = false;
    engine::Ref<PrisonerStateNew> self(this);
    // The walk may outlive this component, so the callback goes through a Ref.
    prisoner->WakeupAndMoveTo(target->transform().position(), [self] {
        if (PrisonerStateNew* state = self.Get()) {
            state->_arrived = true;
        }
    });
    co_await engine::WaitUntil{[self] {
        return self.Get() != nullptr && self.Get()->_arrived;
    }};
    if (const CellObjectBase* crack = cellObject.Get(); lookAtObject && crack != nullptr) {
        if (const engine::GameObject* lookAt = crack->LookAtPopint.Get();
            lookAt != nullptr && _prisoner.Get()) {
            _prisoner.Get()->LookAtSmooth(lookAt->transform().position(), kLookAtCrackSeconds);
        }
    }
    SetBroke(true);
    // There is no time limit: the attempt lasts until the player is in the prisoner's cell. The
    // cell is looked up again at each check.
    co_await engine::WaitUntil{[self] {
        const PrisonerStateNew* state = self.Get();
        const Cell* cell = state != nullptr ? state->PrisonerCell() : nullptr;
        return cell != nullptr && cell->PlayerInRoom();
    }};
    co_await engine::WaitForSeconds{kThreatenDelay};
    if (Player* player = _player.Get()) {
        player->ThreatenAnim();
    }
    // The object goes from Busy to NeedFixing even though the attempt was stopped.
    if (CellObjectBase* broken = cellObject.Get()) {
        broken->SetState(ECellObjectState::NeedFixing);
    }
    SetBroke(false);
    if (PrisonerAI* walker = _prisoner.Get()) {
        walker->GoToCell();
    }
}

// Switches the animator's Broke state, and does nothing without a prisoner or an animator.
void PrisonerStateNew::SetBroke(bool v) {
    const PrisonerAI* prisoner = _prisoner.Get();
    if (PrisonerAnimatorController* animator =
            prisoner != nullptr ? prisoner->animatorController() : nullptr) {
        animator->Broke(v);
    }
}

engine::Routine PrisonerStateNew::InteractZoneRoutine() {
    bool queued = false;
    do {
        PrisonerAI* prisoner = _prisoner.Get();
        queued = prisoner != nullptr && prisoner->GoToQueue();
        // The pause follows the successful attempt too, so completion is first checked a second
        // after queueing. ActionCompleted is not reset before that, so a service finished in the
        // meantime still counts.
        co_await engine::WaitForSeconds{kRetryQueueSeconds};
    } while (!queued);
    engine::Ref<PrisonerStateNew> self(this);
    co_await engine::WaitUntil{[self] {
        return self.Get() != nullptr && self.Get()->ActionCompleted;
    }};
    // Cleared once seen, or the next trip would count as served before it was.
    ActionCompleted = false;
    if (_prisonInfo != nullptr) {
        ++_prisonInfo->runCounts.served;
    }
    if (PrisonerAI* prisoner = _prisoner.Get()) {
        prisoner->GoToCell();
    }
}

} // namespace prison
