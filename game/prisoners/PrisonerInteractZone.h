#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/level/SaveableObject.h"
#include "game/player/EItemType.h"
#include "game/zones/InteractableZone.h"

#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace prison {

class IInventory;
class InteractView;
class MoneyKeeper;
class PrisonerAI;
class ReceptionManAnimationController;
class UIFollowObject;
class UIManager;
class UpgradeZone;

// A counter where jailed prisoners queue to be served (the kitchen, the pharmacy). The player
// serves by standing still in the working zone, or the bought worker does; every serving pays
// onto the counter's cash pile and uses up one serving of stock, which the player refills by
// bringing a matching item into the hand-over area. The stock is saved under the bare identity
// key; every start of the game uses up one serving.
class PrisonerInteractZone : public SaveableObject<InteractableZone> {
public:
    // The hand-over area, a volume of its own.
    engine::Ref<SeparateTrigger> _takeItemTrigger;
    // Where the player buys the counter's worker.
    engine::Ref<UpgradeZone> _upgradeZone;
    engine::Ref<MoneyKeeper> _moneyKeeper;
    // Queue places, index 0 at the counter; their number is the capacity.
    std::vector<engine::Ref<engine::GameObject>> _orderPoints;
    // Where the widgets hang.
    engine::Ref<engine::GameObject> _viewPoint;
    // The engine template of the "closed" badge.
    std::string _closeViewTemplate;
    // Where a prisoner on a need trip walks first.
    engine::Ref<engine::GameObject> WaitPoint;
    // The worker figure.
    engine::Ref<ReceptionManAnimationController> _stickman;
    // Stock shown on the counter: the first `stock` of them are shown (trays, kits).
    std::vector<engine::Ref<engine::GameObject>> _stockModels;

    float _interactDuraction = 3.0f;
    int _prisonersPerInteract = 1;
    int _moneyPerPrisoner = 50;
    int _maxStamina = 10;
    std::string PrefsBaseTagValue = "BuyingZone_";
    // Places taken: prisoners on their way plus those queued.
    int PrisonerCount = 0;

    void Construct(UIManager* uiManager, Player* player);
    void InjectDependencies(engine::di::Container& container) override;

    std::string PrefsBaseTag() const override { return PrefsBaseTagValue; }

    bool OrderIsFull() const;
    glm::vec3 WaitPointPosition() const;
    // Takes a place for a prisoner setting out for the counter (PrisonerCount grows by one).
    void ReservePlace(PrisonerAI& prisoner);
    // Appends the prisoner (arrived at the WaitPoint) to the queue; never refuses.
    bool TryAddPrisonerToQueue(PrisonerAI& prisoner);
    // The prisoner is queued here or on its way here.
    bool Awaits(const PrisonerAI& prisoner) const;
    // The item type that restocks the counter (None: nothing does).
    virtual EItemType AcceptedItemType() const { return EItemType::None; }
    // The hand-over of a carried stack other than the player's (the porter's): takes one item of
    // AcceptedItemType as the player's hand-over does. False when the stack had none to give.
    bool HandOverFrom(IInventory& inventory);
    // Sends every queued prisoner to its order point, facing the counter.
    void UpdatePrisonersPositions();

    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

    // The saved stock of servings (lowest −1).
    int CurrentStamina() const;
    int QueueCount() const { return static_cast<int>(_queue.size()); }
    // The queued prisoners, the first at the counter.
    const std::deque<engine::Ref<PrisonerAI>>& Queue() const { return _queue; }
    int Capacity() const { return static_cast<int>(_orderPoints.size()); }
    float InteractProgress() const { return _interactProgress; }
    bool IsClosed() const { return CurrentStamina() <= 0; }
    InteractView* ProgressView() const { return _interactView.Get(); }
    UIFollowObject* CloseView() const { return _closeView.Get(); }
    bool IsWorking() const { return _working.IsRunning(); }

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    // The hand-over; nothing in the base.
    virtual void TryTakeItem(Player& player);
    void ResetStamina();
    // Takes one `type` item from the player's stack: it jumps to the counter and is destroyed,
    // and the stock is full again. Nothing without one.
    void HandOver(Player& player, EItemType type);
    bool HandOver(IInventory& inventory, EItemType type);
    // The subclass's progress widget.
    virtual InteractView* SpawnInteractView(UIManager& uiManager) = 0;
    UIManager* uiManager() const { return _uiManager.Get(); }

private:
    void SetCurrentStamina(int stamina) const;
    void TryReduceStamina();
    void UpdateStockModels();
    void UpdateStateByLevel();
    void RestartWorking(bool isPlayer);
    void TakeItemEnter(engine::Collider& other);
    void TakeItemExit(engine::Collider& other);
    void FirstOrderPointReached();
    void ShowProgressView();
    void HideProgressView();
    engine::Routine Interacting(bool isPlayer);
    engine::Routine TakingItems(engine::Ref<Player> player);

    std::deque<engine::Ref<PrisonerAI>> _queue;
    // Prisoners with a reserved place that have not reached the WaitPoint yet.
    std::vector<engine::Ref<PrisonerAI>> _coming;
    engine::RoutineHandle _working;
    engine::RoutineHandle _takingItems;
    float _interactProgress = 0.0f;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<Player> _player;
    engine::Ref<InteractView> _interactView;
    engine::Ref<UIFollowObject> _closeView;
    bool _firstOrderPointEmpty = true;
};

} // namespace prison
