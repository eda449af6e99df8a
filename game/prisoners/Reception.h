#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/zones/InteractableZone.h"

#include <deque>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
namespace di {
class Container;
}
} // namespace engine

namespace prison {

class InteractView;
class MoneyKeeper;
class PrisonInfo;
class PrisonerAI;
class ReceptionManAnimationController;
class UIManager;
class UpgradeZone;

// The desk where every new prisoner queues. A processing cycle (the player standing still in the
// desk's zone, or the bought receptionist) hands the first queued prisoner to the first cell with
// a free bed, dresses it in a prison outfit and pays 50 x (cell level + 1) onto the reception's
// cash pile. Leaving prisoners pay their reward on the same pile and drop their overalls here.
class Reception : public InteractableZone {
public:
    // Where the player buys the receptionist. Set by the level.
    engine::Ref<UpgradeZone> _upgradeZone;
    // The reception's cash pile. Set by the level.
    engine::Ref<prison::MoneyKeeper> _moneyKeeper;
    // Queue places, index 0 at the desk; their number is the queue's capacity. Set by the level.
    std::vector<engine::Ref<engine::GameObject>> _orderPoints;
    // The receptionist figure. Set by the level.
    engine::Ref<ReceptionManAnimationController> _stickman;
    float _interactDuraction = 3.0f;
    int _prisonersPerInteract = 1;
    int _moneyPerPrisoner = 50;
    // Where leaving prisoners throw their overalls. Set by the level.
    engine::Ref<engine::GameObject> OverallsHeap;

    void Construct(PrisonInfo& mapInfo, UIManager& uiManager, Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    prison::MoneyKeeper* MoneyKeeper() const { return _moneyKeeper.Get(); }
    engine::GameObject* GetOverallsHeap() const { return OverallsHeap.Get(); }
    PrisonerAI* LastPrisoner() const { return _lastPrisoner.Get(); }

    // The queue holds as many prisoners as there are order points.
    bool OrderIsFull() const;
    // Gives the prisoner the next queue place and sends it there; false when the queue is full.
    bool TryAddPrisonerToQueue(PrisonerAI& prisoner);
    // Sends every queued prisoner to its place, in queue order.
    void UpdatePrisonersPositions();

    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;
    // The same as the player's, for the tutorial.
    void StartInteract();
    void StopInteract();

    int QueueCount() const { return static_cast<int>(_queue.size()); }
    const std::deque<engine::Ref<PrisonerAI>>& Queue() const { return _queue; }
    float InteractProgress() const { return _interactProgress; }
    bool FirstOrderPointEmpty() const { return _firstOrderPointEmpty; }
    bool IsWorking() const { return _working.IsRunning(); }
    bool IsReceptionistWorking() const { return _working.IsRunning() && _receptionistMode; }
    InteractView* ProgressView() const { return _interactView.Get(); }

protected:
    void OnCreate() override;

private:
    void UpdateStateByLevel();
    void RestartWorking(bool isPlayer);
    void StopWorking();
    void FirstOrderPointReached();
    // Hands up to _prisonersPerInteract queued prisoners to cells and takes their fees.
    void ProcessQueue();
    bool CellFree() const;
    engine::Routine Interacting(bool isPlayer);

    engine::Ref<PrisonerAI> _lastPrisoner;
    std::deque<engine::Ref<PrisonerAI>> _queue;
    engine::RoutineHandle _working;
    bool _receptionistMode = false;
    float _interactProgress = 0.0f;
    engine::Ref<PrisonInfo> _prisonInfo;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<Player> _player;
    engine::Ref<InteractView> _interactView;
    bool _firstOrderPointEmpty = true;
    bool _listensToUpgrade = false;
};

} // namespace prison
