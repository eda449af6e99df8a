/*
 * Moves a prisoner between bed, need zone and exit by chaining walks whose arrival callbacks start
 * the next step. Arrival at the bed switches movement and collider off, and GetUp switches them on
 * again before the next walk. Callbacks hold engine::Ref handles and check them, because a
 * prisoner or zone may be gone by the time they run. Leaving is a one-way chain from GoExitRoutine
 * through PayAtReception to WalkOut, whose arrival destroys the object.
 */
#include "game/prisoners/PrisonerAI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/cells/Cell.h"
#include "game/cells/CellsBed.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/Handcuffs.h"
#include "game/prisoners/PrisonerAnimatorController.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/PrisonerInventory.h"
#include "game/prisoners/PrisonerStateNew.h"
#include "game/prisoners/PrisonerView.h"
#include "game/prisoners/Reception.h"
#include "game/prisoners/SequrityAI.h"
#include "game/zones/MoneyKeeper.h"

namespace prison {

void PrisonerAI::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PrisonerAI::Construct);
}

void PrisonerAI::OnCreate() {
    AIMovement::OnCreate();
    _actionState = gameObject().GetComponent<PrisonerStateNew>();
    _animatorController = gameObject().GetComponent<PrisonerAnimatorController>();
}

void PrisonerAI::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void PrisonerAI::SetSequrity(SequrityAI* guardian) {
    _sequrity = guardian;
    // The pose is set only if OnCreate has already cached the animator controller, so call this
    // after creation.
    if (PrisonerAnimatorController* animator = _animatorController.Get()) {
        animator->Handcuffs(true);
    }
}

void PrisonerAI::SetBed(CellsBed* bed) {
    _currentBed = bed;
}

void PrisonerAI::OnMovedToCell(Cell& cell) {
    _currentCell = &cell;
    // The escort is sent off before its reference is dropped; from then on Sequrity() returns
    // null.
    if (SequrityAI* sequrity = _sequrity.Get()) {
        sequrity->MoveToExit();
    }
    _sequrity = nullptr;
    SetColliderEnabled(false);
    DisableMovement();
    if (PrisonerAnimatorController* animator = _animatorController.Get()) {
        animator->Handcuffs(false);
    }
    if (PrisonerStateNew* state = _actionState.Get()) {
        state->ChangeAction();
    }
    OnMoveToCellEvent.Raise(*this);
}

// Return to a bed the prisoner already has: unlike OnMovedToCell it leaves cell and escort alone
// and sets the lying pose itself.
void PrisonerAI::ArrivedAtBed() {
    SetColliderEnabled(false);
    DisableMovement();
    if (PrisonerAnimatorController* animator = _animatorController.Get()) {
        animator->Handcuffs(false);
        animator->Laying(true);
    }
    if (PrisonerStateNew* state = _actionState.Get()) {
        state->ChangeAction();
    }
    OnMoveToCellEvent.Raise(*this);
}

void PrisonerAI::GoToCell() {
    const CellsBed* bed = _currentBed.Get();
    const engine::GameObject* waitPoint = bed != nullptr ? bed->WaitPoint.Get() : nullptr;
    // Without a bed or its wait point no walk starts, so ArrivedAtBed is not reached and no event
    // is raised.
    if (waitPoint == nullptr) {
        return;
    }
    engine::Ref<PrisonerAI> self(this);
    MoveTo(
        waitPoint->transform().position(),
        [self] {
            if (PrisonerAI* prisoner = self.Get()) {
                prisoner->ArrivedAtBed();
            }
        },
        0.0f);
}

void PrisonerAI::GetUp() {
    SetColliderEnabled(true);
    EnableMovement();
}

bool PrisonerAI::GoToQueue() {
    PrisonerInteractZone* zone = _prisonInfo != nullptr ? _prisonInfo->GetRandomInteractZone() : nullptr;
    // Only the one zone handed out is tried; there is no second pick when it is full.
    if (zone == nullptr || zone->OrderIsFull()) {
        return false;
    }
    // The place is taken at departure, not on arrival, so prisoners still walking count against
    // the capacity. With three order points and two places taken, this call makes three and the
    // next prisoner sent here gets false.
    zone->ReservePlace(*this);
    engine::Ref<PrisonerAI> self(this);
    engine::Ref<PrisonerInteractZone> target(zone);
    const auto walk = [self, target] {
        PrisonerAI* prisoner = self.Get();
        PrisonerInteractZone* zone = target.Get();
        if (prisoner == nullptr || zone == nullptr) {
            return;
        }
        prisoner->GetUp();
        if (PrisonerAnimatorController* animator = prisoner->_animatorController.Get()) {
            animator->Handcuffs(true);
        }
        prisoner->MoveTo(
            zone->WaitPointPosition(),
            [self, target] {
                PrisonerAI* arrived = self.Get();
                PrisonerInteractZone* queue = target.Get();
                if (arrived != nullptr && queue != nullptr) {
                    // Joining first gives the prisoner its index in the queue, which the position
                    // update then turns into a walk to an order point.
                    queue->TryAddPrisonerToQueue(*arrived);
                    queue->UpdatePrisonersPositions();
                }
            },
            0.0f, kWaitPointReach);
    };
    // A prisoner in possession of a bed hands the walk to Wakeup as its callback; one without a
    // bed sets out at once.
    if (CellsBed* bed = _currentBed.Get()) {
        bed->Wakeup(walk);
    } else {
        walk();
    }
    return true;
}

void PrisonerAI::WakeupAndMoveTo(const glm::vec3& position, std::function<void()> onMoved) {
    engine::Ref<PrisonerAI> self(this);
    auto walk = [self, position, onMoved = std::move(onMoved)] {
        PrisonerAI* prisoner = self.Get();
        if (prisoner == nullptr) {
            return;
        }
        prisoner->GetUp();
        prisoner->MoveTo(position, onMoved, 0.0f);
        if (PrisonerAnimatorController* animator = prisoner->_animatorController.Get()) {
            animator->Handcuffs(true);
        }
    };
    if (CellsBed* bed = _currentBed.Get()) {
        bed->Wakeup(std::move(walk));
    } else {
        walk();
    }
}

void PrisonerAI::LayingAnim(bool v) {
    if (PrisonerAnimatorController* animator = _animatorController.Get()) {
        animator->Laying(v);
    }
    engine::ParticleSystem* particle = _sleepParticle.Get();
    if (particle == nullptr) {
        return;
    }
    // The prison:: prefix is needed because the member named PrisonerView hides the class name in
    // this scope.
    const prison::PrisonerView* view = PrisonerView.Get();
    // The floors are compared only at this moment, so a later change of the player's floor needs
    // another call. A missing view stops the effect.
    if (v && view != nullptr && view->CurrentFloorIndex == view->PlayerFloor()) {
        particle->Play();
    } else {
        particle->Stop();
    }
}

void PrisonerAI::GoExit() {
    // The routine runs up to its first wait before the event is raised, so listeners already see
    // IsLeaving() true and IsInCustody false.
    StartRoutine(GoExitRoutine());
    OnGoExitEvent.Raise(*this);
}

engine::Routine PrisonerAI::GoExitRoutine() {
    _leaving = true;
    IsInCustody = false;
    SetColliderEnabled(true);
    if (PrisonerAnimatorController* animator = _animatorController.Get()) {
        animator->Laying(false);
        animator->Victory();
    }
    // The prisoner stays in place for a second after the victory trigger; clothes, overalls and
    // handcuffs change only afterwards.
    co_await engine::WaitForSeconds{1.0};
    if (prison::PrisonerView* view = PrisonerView.Get()) {
        view->EnableCivilianClothes();
    }
    if (PrisonerInventory* inventory = _inventory.Get()) {
        inventory->AddOveralls();
    }
    for (const auto& handcuffs : _handcuffs) {
        if (Handcuffs* chain = handcuffs.Get()) {
            chain->Hide();
        }
    }
    const Reception* reception = _prisonInfo != nullptr ? _prisonInfo->MainReception.Get() : nullptr;
    const prison::MoneyKeeper* pile = reception != nullptr ? reception->MoneyKeeper() : nullptr;
    // Arrival at the bed switched movement off, so it has to come back before either branch below
    // starts a walk.
    EnableMovement();
    // With no cash pile to pay at, the prisoner skips the payment and heads straight for the exit.
    if (pile == nullptr) {
        WalkOut();
        co_return;
    }
    engine::Ref<PrisonerAI> self(this);
    // The target lies beside the pile, not on it: a pile at x = 10 gives a stop at x = 8.
    MoveTo(
        pile->transform().position() - glm::vec3(kPayOffset, 0.0f, 0.0f),
        [self] {
            if (PrisonerAI* prisoner = self.Get()) {
                prisoner->PayAtReception();
            }
        },
        0.0f);
}

void PrisonerAI::PayAtReception() {
    // Looked up again instead of being passed on from the routine, since the walk took time and
    // the reception may have changed meanwhile.
    const Reception* reception = _prisonInfo != nullptr ? _prisonInfo->MainReception.Get() : nullptr;
    prison::MoneyKeeper* pile = reception != nullptr ? reception->MoneyKeeper() : nullptr;
    const Cell* cell = _currentCell.Get();
    if (pile != nullptr && _prisonInfo != nullptr) {
        // A prisoner whose cell is unset or gone pays the reward of level 0.
        const int level = cell != nullptr ? cell->Level() : 0;
        const int reward = _prisonInfo->LevelSettings().GetCellReward(level);
        pile->AddMoneyWithAnimation(reward,
                                    transform().position() + glm::vec3(0.0f, kRewardFlightHeight, 0.0f));
    }
    engine::GameObject* heap = reception != nullptr ? reception->GetOverallsHeap() : nullptr;
    if (PrisonerInventory* inventory = _inventory.Get(); inventory != nullptr && heap != nullptr) {
        inventory->GetOveralls(heap->transform());
    }
    // Runs even when nothing could be paid or handed back, so a missing reception does not keep
    // the prisoner here.
    WalkOut();
}

void PrisonerAI::WalkOut() {
    if (_prisonInfo == nullptr) {
        return;
    }
    // The callback captures the object's Ref and the engine instead of this, so it reads no member
    // of a component that may already be destroyed.
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::Engine* owner = &engine();
    MoveTo(
        _prisonInfo->ExitPoint, [self, owner] { owner->Destroy(self); }, 0.0f);
}

} // namespace prison
