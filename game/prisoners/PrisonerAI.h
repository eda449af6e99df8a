#pragma once

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/prisoners/AIMovement.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
namespace di {
class Container;
}
} // namespace engine

namespace prison {

class Cell;
class CellsBed;
class Handcuffs;
class PrisonInfo;
class PrisonerAnimatorController;
class PrisonerInventory;
class PrisonerStateNew;
class PrisonerView;
class SequrityAI;

// The prisoner agent: where a prisoner walks and what it does on arrival. It arrives handcuffed
// behind its escort, queues at the reception, is led to a bed, gets up for the actions its
// scheduler picks, and at the end of its term pays its cell's reward at the reception and leaves.
class PrisonerAI : public AIMovement {
public:
    // Distance from the reception's cash pile, along -x, where a leaving prisoner pays.
    static constexpr float kPayOffset = 2.0f;
    // Height above the prisoner where the reward's flight starts.
    static constexpr float kRewardFlightHeight = 0.5f;
    // Arrival at a need zone's wait point. Everyone bound for the zone aims at that one point; held
    // to the usual arrival, those who come together push each other off it and none ever arrives.
    static constexpr float kWaitPointReach = 1.0f;

    // Raised when the prisoner starts to leave at the end of its term.
    engine::Event<PrisonerAI&> OnGoExitEvent;
    // Raised whenever the prisoner has arrived at its bed (first arrival and every return).
    engine::Event<PrisonerAI&> OnMoveToCellEvent;

    // Set on the template: the point its escort trails.
    engine::Ref<engine::GameObject> GuardianPoint;
    // Set on the template.
    engine::Ref<prison::PrisonerView> PrisonerView;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<Handcuffs>> _handcuffs;
    engine::Ref<engine::ParticleSystem> _sleepParticle;
    engine::Ref<PrisonerInventory> _inventory;

    // True from processing at the reception (or restoring into a cell) until it starts to leave.
    bool IsInCustody = false;

    void Construct(PrisonInfo& prisonInfo) { _prisonInfo = &prisonInfo; }
    void InjectDependencies(engine::di::Container& container) override;

    // Stores the escort and puts the handcuffs pose on. Called by the spawner right after creation.
    void SetSequrity(SequrityAI* guardian);
    // First arrival in a bed; called by the cell.
    void OnMovedToCell(Cell& cell);
    // Walks back to the bed and lies down.
    void GoToCell();
    // Tries to go and queue at a random need zone; false, changing nothing, when it has no room.
    bool GoToQueue();
    // Gets out of bed and walks to `position`; `onMoved` runs on arrival.
    void WakeupAndMoveTo(const glm::vec3& position, std::function<void()> onMoved = {});
    // The lying pose and the sleeping effect (only on the player's floor).
    void LayingAnim(bool v);
    // Starts leaving: the leaving routine's first step runs at once, then OnGoExitEvent.
    void GoExit();

    // The bed the cell assigned (Cell::TryTakePrisoner / CellsBed::SetPrisoner).
    void SetBed(CellsBed* bed);
    CellsBed* CurrentBed() const { return _currentBed.Get(); }

    SequrityAI* Sequrity() const { return _sequrity.Get(); }
    Cell* CurrentCell() const { return _currentCell.Get(); }
    PrisonerStateNew* ActionState() const { return _actionState.Get(); }
    PrisonerAnimatorController* animatorController() const { return _animatorController.Get(); }
    PrisonerInventory* inventory() const { return _inventory.Get(); }
    bool IsLeaving() const { return _leaving; }

protected:
    void OnCreate() override;

private:
    void SetColliderEnabled(bool enabled);
    void GetUp();
    void ArrivedAtBed();
    void PayAtReception();
    void WalkOut();
    engine::Routine GoExitRoutine();

    engine::Ref<PrisonerStateNew> _actionState;
    engine::Ref<PrisonerAnimatorController> _animatorController;
    engine::Ref<SequrityAI> _sequrity;
    engine::Ref<Cell> _currentCell;
    engine::Ref<CellsBed> _currentBed;
    PrisonInfo* _prisonInfo = nullptr; // the scene's registry, lives as long as the scene
    bool _leaving = false;
};

} // namespace prison
