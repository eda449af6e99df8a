/*
 * Runs a counter with two routines: Interacting serves the queue, and TakingItems refills the
 * stock while the player stands in the hand-over area. A prisoner passes through ReservePlace,
 * TryAddPrisonerToQueue and UpdatePrisonersPositions, and serving then gives the place back.
 * Serving waits on state that other methods change: the saved stock and the flag set when the
 * first order point is reached. Player and worker share one working routine, so starting it for
 * one ends it for the other.
 */
#include "game/prisoners/PrisonerInteractZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/player/IInventory.h"
#include "game/player/Item.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/player/PlayerInventory.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/UIFollowObject.h"
#include "game/presentation/UIManager.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerStateNew.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

#include <algorithm>
#include <climits>

namespace prison {

void PrisonerInteractZone::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PrisonerInteractZone::Construct);
}

void PrisonerInteractZone::Construct(UIManager* uiManager, Player* player) {
    _uiManager = uiManager;
    _player = player;
}

bool PrisonerInteractZone::OrderIsFull() const {
    // The count includes prisoners still on their way. A counter without order points has capacity
    // 0 and is full from the start.
    return PrisonerCount >= static_cast<int>(_orderPoints.size());
}

glm::vec3 PrisonerInteractZone::WaitPointPosition() const {
    const engine::GameObject* point = WaitPoint.Get();
    return point != nullptr ? point->transform().position() : transform().position();
}

int PrisonerInteractZone::CurrentStamina() const {
    return LoadSavedInt("", _maxStamina, -1, INT_MAX);
}

void PrisonerInteractZone::SetCurrentStamina(int stamina) const {
    StoreSavedInt("", stamina);
}

void PrisonerInteractZone::OnCreate() {
    InteractableZone::OnCreate();
    if (SeparateTrigger* trigger = _takeItemTrigger.Get()) {
        trigger->TriggerEnter.Subscribe(*this, &PrisonerInteractZone::TakeItemEnter);
        trigger->TriggerExit.Subscribe(*this, &PrisonerInteractZone::TakeItemExit);
    }
    // If the worker is already bought, this starts the serving routine before the widgets below
    // exist; the routine copes because it checks the view at each use.
    UpdateStateByLevel();
    // Only an unpaid upgrade can still change the state, so a bought one needs no subscription.
    if (UpgradeZone* upgrade = _upgradeZone.Get(); upgrade != nullptr && upgrade->CurrentCost() > 0) {
        upgrade->OnMoneyTaken.Subscribe(*this, &PrisonerInteractZone::UpdateStateByLevel);
    }
    engine::GameObject& viewPoint = _viewPoint ? *_viewPoint : gameObject();
    if (UIManager* ui = _uiManager.Get()) {
        if (UIFollowObject* badge = ui->SpawnFollowObjectView(_closeViewTemplate)) {
            _closeView = badge;
            badge->Setup(viewPoint);
            badge->CurrentFloorIndex = 0;
            badge->Hide(nullptr, false);
        }
        if (InteractView* view = SpawnInteractView(*ui)) {
            _interactView = view;
            view->Setup(viewPoint);
            view->CurrentFloorIndex = 0;
            view->UpdateInteractDisplay(_interactProgress);
        }
    }
    UpdateStockModels();
}

void PrisonerInteractZone::OnBeforeFirstFrame() {
    // Comes after OnCreate has spawned the badge, so the badge can appear at once: a saved stock
    // of 1 drops to 0 here and the counter starts closed.
    TryReduceStamina();
}

void PrisonerInteractZone::UpdateStateByLevel() {
    UpgradeZone* upgrade = _upgradeZone.Get();
    ReceptionManAnimationController* worker = _stickman.Get();
    // A remaining cost means the worker is not bought yet. A counter with no upgrade zone skips
    // this branch and is run as if the worker were bought.
    if (upgrade != nullptr && upgrade->CurrentCost() > 0) {
        if (worker != nullptr) {
            worker->gameObject().SetActive(false);
        }
        return;
    }
    if (worker != nullptr) {
        worker->gameObject().SetActive(true);
    }
    // With the worker serving, the player's working zone is switched off, so walking in does not
    // take the routine over.
    if (SeparateTrigger* trigger = TriggerZone()) {
        trigger->gameObject().SetActive(false);
    }
    RestartWorking(false);
}

void PrisonerInteractZone::RestartWorking(bool isPlayer) {
    // The old routine must stop first, or two of them would advance the same progress and pop the
    // same queue.
    StopRoutine(_working);
    _working = StartRoutine(Interacting(isPlayer));
}

void PrisonerInteractZone::StartInteract(Player& player) {
    // Set before the routine starts, because its standing-still check reads _player.
    _player = &player;
    RestartWorking(true);
}

// Progress is kept: stopped at 0.4, the next serving routine carries on from 0.4.
void PrisonerInteractZone::StopInteract(Player& /*player*/) {
    StopRoutine(_working);
}

void PrisonerInteractZone::TryReduceStamina() {
    int stamina = CurrentStamina();
    // A stock of 0 still drops to -1 and then stays there; both values count as closed.
    if (stamina >= 0) {
        --stamina;
        SetCurrentStamina(stamina);
    }
    UpdateStockModels();
    if (stamina <= 0) {
        if (UIFollowObject* badge = _closeView.Get()) {
            badge->Show(nullptr);
        }
        HideProgressView();
    }
}

void PrisonerInteractZone::ResetStamina() {
    // One item refills the stock to the maximum, whatever was left: 3 of 10 becomes 10.
    SetCurrentStamina(_maxStamina);
    UpdateStockModels();
    if (UIFollowObject* badge = _closeView.Get()) {
        badge->Hide(nullptr, true);
    }
    // The progress widget was hidden when the stock ran out, and returns only if somebody is
    // queued.
    if (!_queue.empty()) {
        ShowProgressView();
    }
}

void PrisonerInteractZone::UpdateStockModels() {
    const int stamina = CurrentStamina();
    for (std::size_t i = 0; i < _stockModels.size(); ++i) {
        if (engine::GameObject* model = _stockModels[i].Get()) {
            // With a stock of 3 and five models, indices 0 to 2 are shown; a stock of -1 hides
            // them all.
            model->SetActive(static_cast<int>(i) < stamina);
        }
    }
}

void PrisonerInteractZone::ShowProgressView() {
    InteractView* view = _interactView.Get();
    if (view != nullptr && !view->IsActive()) {
        view->Show();
    }
}

void PrisonerInteractZone::HideProgressView() {
    InteractView* view = _interactView.Get();
    if (view != nullptr && view->IsActive()) {
        view->Hide(true);
    }
}

void PrisonerInteractZone::TakeItemEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (player == nullptr) {
        return;
    }
    // A repeated enter replaces the running loop, so at most one hand-over loop runs per counter.
    StopRoutine(_takingItems);
    _takingItems = StartRoutine(TakingItems(engine::Ref<Player>(player)));
}

void PrisonerInteractZone::TakeItemExit(engine::Collider& other) {
    if (PlayerOf(other) != nullptr) {
        StopRoutine(_takingItems);
    }
}

// The loop has no end of its own and runs until TakeItemExit stops it. Each item needs the player
// to be standing still; a player without movement info counts as standing.
engine::Routine PrisonerInteractZone::TakingItems(engine::Ref<Player> player) {
    while (true) {
        co_await engine::WaitUntil{[player] {
            const Player* p = player.Get();
            const MovementInfo* movement = p != nullptr ? p->Movement() : nullptr;
            return p != nullptr && (movement == nullptr || !movement->IsMoving());
        }};
        if (Player* p = player.Get()) {
            TryTakeItem(*p);
        }
    }
}

void PrisonerInteractZone::TryTakeItem(Player& /*player*/) {
}

void PrisonerInteractZone::HandOver(Player& player, EItemType type) {
    if (PlayerInventory* inventory = player.Inventory()) {
        HandOver(*inventory, type);
    }
}

bool PrisonerInteractZone::HandOverFrom(IInventory& inventory) {
    return HandOver(inventory, AcceptedItemType());
}

bool PrisonerInteractZone::HandOver(IInventory& inventory, EItemType type) {
    Item* item = inventory.TryGetItem(type);
    if (item == nullptr) {
        return false;
    }
    // The jump ends later, when the item may already be gone, so the callback keeps a Ref and
    // checks it.
    engine::Ref<engine::GameObject> itemObject(&item->gameObject());
    item->JumpTo(transform().position()).OnComplete([itemObject] {
        if (engine::GameObject* object = itemObject.Get()) {
            object->engine().Destroy(*object);
        }
    });
    // The stock is full at once, without waiting for the item to land.
    ResetStamina();
    return true;
}

void PrisonerInteractZone::ReservePlace(PrisonerAI& prisoner) {
    // Balanced by the decrement in Interacting. TryAddPrisonerToQueue moves the prisoner from
    // _coming to _queue and leaves the count alone, since the place was taken here.
    PrisonerCount += 1;
    _coming.emplace_back(&prisoner);
}

bool PrisonerInteractZone::TryAddPrisonerToQueue(PrisonerAI& prisoner) {
    // Also drops entries whose prisoner no longer exists.
    std::erase_if(_coming,
                  [&prisoner](const engine::Ref<PrisonerAI>& p) { return !p || p.Get() == &prisoner; });
    _queue.emplace_back(&prisoner);
    return true;
}

bool PrisonerInteractZone::Awaits(const PrisonerAI& prisoner) const {
    const auto same = [&prisoner](const engine::Ref<PrisonerAI>& p) {
        return p.Get() == &prisoner;
    };
    return std::any_of(_queue.begin(), _queue.end(), same) ||
           std::any_of(_coming.begin(), _coming.end(), same);
}

void PrisonerInteractZone::FirstOrderPointReached() {
    _firstOrderPointEmpty = false;
}

void PrisonerInteractZone::UpdatePrisonersPositions() {
    if (_orderPoints.empty()) {
        return;
    }
    engine::Transform* counter = TriggerTransform();
    const glm::vec3 lookAt = counter != nullptr ? counter->position() : transform().position();
    engine::Ref<PrisonerInteractZone> self(this);
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        PrisonerAI* prisoner = _queue[i].Get();
        if (prisoner == nullptr) {
            continue;
        }
        // Prisoners beyond the last order point share it: with three points, index 4 goes to point
        // 2. The early return for an empty list keeps size() - 1 from wrapping around.
        const engine::GameObject* point = _orderPoints[std::min(i, _orderPoints.size() - 1)].Get();
        const glm::vec3 target = point != nullptr ? point->transform().position() : transform().position();
        std::function<void()> arrived;
        // Only the head of the queue reports its arrival, because serving waits for the first
        // order point alone.
        if (i == 0) {
            arrived = [self] {
                if (PrisonerInteractZone* zone = self.Get()) {
                    zone->FirstOrderPointReached();
                }
            };
        }
        prisoner->MoveToAndLookAt(target, lookAt, std::move(arrived), 0.0f);
    }
}

engine::Routine PrisonerInteractZone::Interacting(bool isPlayer) {
    while (true) {
        co_await engine::WaitUntil{[this] {
            return CurrentStamina() > 0;
        }};
        // A queued prisoner is not enough: the head must also have reached the counter, or serving
        // would begin while it is still walking.
        co_await engine::WaitUntil{[this] {
            return !_queue.empty() && !_firstOrderPointEmpty;
        }};
        ShowProgressView();
        ReceptionManAnimationController* worker = _stickman.Get();
        if (!isPlayer && worker != nullptr) {
            worker->Typing(true);
        }
        while (_interactProgress < 1.0f) {
            // Checked every frame, so a moving player pauses the progress without losing it. The
            // worker has no such wait.
            if (isPlayer) {
                co_await engine::WaitUntil{[this] {
                    const Player* p = _player.Get();
                    const MovementInfo* movement = p != nullptr ? p->Movement() : nullptr;
                    return movement == nullptr || !movement->IsMoving();
                }};
            }
            // With a duration of 3 seconds and frames of 0.02 seconds, each frame adds about
            // 0.0067, so a serving takes about 150 frames.
            _interactProgress += time().deltaTime / _interactDuraction;
            if (InteractView* view = _interactView.Get()) {
                view->UpdateInteractDisplay(_interactProgress);
            }
            co_await engine::WaitForNextFrame{};
        }
        // One serving of stock is used per round, however many prisoners the loop below releases.
        TryReduceStamina();
        _interactProgress = 0.0f;
        if (InteractView* view = _interactView.Get()) {
            view->UpdateInteractDisplay(0.0f);
        }
        // Fetched again because the worker may have gone during the waits above.
        worker = _stickman.Get();
        if (!isPlayer && worker != nullptr) {
            worker->Pointing();
            worker->Typing(false);
        }
        for (int served = 0; served < _prisonersPerInteract && !_queue.empty(); ++served) {
            engine::Ref<PrisonerAI> prisonerRef = _queue.front();
            _queue.pop_front();
            // The next round must wait for the new head to walk up; its arrival callback clears
            // this flag.
            _firstOrderPointEmpty = true;
            // The place is given back before the null check, so a prisoner that vanished from the
            // queue does not keep it taken.
            --PrisonerCount;
            PrisonerAI* prisoner = prisonerRef.Get();
            if (prisoner == nullptr) {
                continue;
            }
            if (PrisonerStateNew* state = prisoner->ActionState()) {
                state->ActionCompleted = true;
            }
            if (MoneyKeeper* pile = _moneyKeeper.Get()) {
                pile->AddMoneyWithAnimation(_moneyPerPrisoner,
                                            prisoner->transform().position() + glm::vec3(0, 1, 0));
            }
        }
        // Everyone moves up: the former index 1 is now index 0 and gets the callback that lets the
        // next round start.
        UpdatePrisonersPositions();
        if (_queue.empty()) {
            HideProgressView();
        }
        // Sound and vibration answer the player's own work; the worker serves without them.
        if (isPlayer) {
            PlaySound("Reception");
            Vibrate(Marlin::VibroType::ImpactLight);
        }
    }
}

} // namespace prison
