/*
 * Runs the reception desk as one repeating routine: prisoners are walked to queue places while the
 * routine fills a progress value that, once full, moves the front of the queue into a cell. The
 * player's and the receptionist's work share that routine and that progress, and differ in the
 * wait for the player to stand still, the figure's animations and the sound. Arrival callbacks
 * clear _firstOrderPointEmpty and a handover sets it again, which makes the routine wait for the
 * next prisoner to reach the desk. Construct has to run before OnCreate, or no progress display is
 * spawned.
 */
#include "game/prisoners/Reception.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/cells/Cell.h"
#include "game/level/PrisonInfo.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/UIManager.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerView.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/prisoners/SequrityAI.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

namespace prison {

namespace {
// The fee's flight starts this far above the prisoner's escort.
constexpr float kFeeFlightHeight = 1.0f;
} // namespace

void Reception::Construct(PrisonInfo& mapInfo, UIManager& uiManager, Player& player) {
    _prisonInfo = &mapInfo;
    _uiManager = &uiManager;
    _player = &player;
}

void Reception::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &Reception::Construct);
}

void Reception::OnCreate() {
    InteractableZone::OnCreate();
    if (UIManager* manager = _uiManager.Get()) {
        // The display is optional: later uses check _interactView, so the desk also works without
        // one.
        if (InteractView* view = manager->SpawnReceptionInteractView()) {
            _interactView = view;
            view->Setup(gameObject());
            view->UpdatePosition();
            view->CurrentFloorIndex = 0;
            view->UpdateInteractDisplay(_interactProgress);
            view->Show();
        }
    }
    // Covers a receptionist that is already paid for, where no further payment would trigger the
    // update. The subscription below is needed just while something is left to pay.
    UpdateStateByLevel();
    UpgradeZone* zone = _upgradeZone.Get();
    if (zone != nullptr && zone->CurrentCost() > 0) {
        zone->OnMoneyTaken.Subscribe(*this, &Reception::UpdateStateByLevel);
        _listensToUpgrade = true;
    }
}

// Runs at creation and on OnMoneyTaken. While money is owed, or without an upgrade zone, the
// figure stays hidden and the work is left to the player. Once the cost is 0, the figure appears,
// the zone's trigger is switched off and the receptionist's routine replaces a running one,
// carrying on from the progress already made.
void Reception::UpdateStateByLevel() {
    const UpgradeZone* zone = _upgradeZone.Get();
    ReceptionManAnimationController* stickman = _stickman.Get();
    if (zone == nullptr || zone->CurrentCost() > 0) {
        if (stickman != nullptr) {
            stickman->gameObject().SetActive(false);
        }
        return;
    }
    if (stickman != nullptr) {
        stickman->gameObject().SetActive(true);
    }
    if (SeparateTrigger* trigger = TriggerZone()) {
        trigger->gameObject().SetActive(false);
    }
    RestartWorking(false);
}

bool Reception::OrderIsFull() const {
    return _queue.size() >= _orderPoints.size();
}

void Reception::FirstOrderPointReached() {
    _firstOrderPointEmpty = false;
}

bool Reception::TryAddPrisonerToQueue(PrisonerAI& prisoner) {
    if (OrderIsFull()) {
        return false;
    }
    const bool wasEmpty = _queue.empty();
    // The prisoner is added to the queue further down, so the size is still the index of its
    // place: with two waiting it gets _orderPoints[2]. The check above rules out an index past the
    // end.
    const engine::GameObject* point = _orderPoints[_queue.size()].Get();
    const glm::vec3 target = point != nullptr ? point->transform().position() : transform().position();
    std::function<void()> arrived;
    // Just the prisoner bound for place 0 reports its arrival; those behind get the callback from
    // UpdatePrisonersPositions when they move up. It holds a Ref because the walk may outlast the
    // reception.
    if (wasEmpty) {
        engine::Ref<Reception> self(this);
        arrived = [self] {
            if (Reception* reception = self.Get()) {
                reception->FirstOrderPointReached();
            }
        };
    }
    prisoner.MoveTo(target, std::move(arrived), 0.0f);
    _queue.emplace_back(&prisoner);
    return true;
}

void Reception::UpdatePrisonersPositions() {
    engine::Ref<Reception> self(this);
    for (std::size_t i = 0; i < _queue.size() && i < _orderPoints.size(); ++i) {
        PrisonerAI* prisoner = _queue[i].Get();
        const engine::GameObject* point = _orderPoints[i].Get();
        // A prisoner that no longer exists still takes up its index, so those behind it do not
        // close the gap until it is popped.
        if (prisoner == nullptr || point == nullptr) {
            continue;
        }
        std::function<void()> arrived;
        if (i == 0) {
            arrived = [self] {
                if (Reception* reception = self.Get()) {
                    reception->FirstOrderPointReached();
                }
            };
        }
        prisoner->MoveTo(point->transform().position(), std::move(arrived), 0.0f);
    }
}

void Reception::StartInteract(Player& /*player*/) {
    RestartWorking(true);
}

void Reception::StopInteract(Player& /*player*/) {
    StopWorking();
}

void Reception::StartInteract() {
    RestartWorking(true);
}

void Reception::StopInteract() {
    engine::Log::Info("StopInteract");
    StopWorking();
}

void Reception::RestartWorking(bool isPlayer) {
    // The old routine has to end first: two running at once would both advance _interactProgress
    // and process the same queue.
    StopWorking();
    _receptionistMode = !isPlayer;
    _working = StartRoutine(Interacting(isPlayer));
}

void Reception::StopWorking() {
    StopRoutine(_working);
    _working = {};
}

engine::Routine Reception::Interacting(bool isPlayer) {
    // The routine stores its own handle first, so _working refers to it even if the body runs
    // before StartRoutine has returned.
    _working = co_await engine::ThisRoutine{};
    for (;;) {
        co_await engine::WaitUntil{[this] {
            return !_queue.empty() && !_firstOrderPointEmpty;
        }};
        ReceptionManAnimationController* stickman = _stickman.Get();
        if (!isPlayer && stickman != nullptr) {
            stickman->Typing(true);
        }
        while (_interactProgress < 1.0f) {
            if (isPlayer) {
                // Walking pauses the cycle without losing progress; a player without movement info
                // counts as standing still.
                co_await engine::WaitUntil{[this] {
                    const Player* player = _player.Get();
                    const MovementInfo* movement = player != nullptr ? player->Movement() : nullptr;
                    return movement == nullptr || !movement->IsMoving();
                }};
            }
            // With no free cell the progress halts where it is and goes on once one is available.
            if (!CellFree()) {
                co_await engine::WaitUntil{[this] {
                    return CellFree();
                }};
            }
            // At the default 3 seconds, a frame of 0.03 s adds 0.01, so a cycle takes about 100
            // such frames. StopWorking leaves the value alone: a player who leaves at 0.5 needs
            // only another 1.5 seconds on return.
            _interactProgress += time().deltaTime / _interactDuraction;
            if (InteractView* view = _interactView.Get()) {
                view->UpdateInteractDisplay(_interactProgress);
            }
            co_await engine::WaitForNextFrame{};
        }
        _interactProgress = 0.0f;
        if (InteractView* view = _interactView.Get()) {
            view->UpdateInteractDisplay(0.0f);
        }
        // Fetched again because the figure may have been destroyed during the waits above.
        stickman = _stickman.Get();
        if (!isPlayer && stickman != nullptr) {
            stickman->Pointing();
            stickman->Typing(false);
        }
        ProcessQueue();
        // Has to follow ProcessQueue: only after the pop is the next prisoner at index 0, where it
        // is sent to the desk with the arrival callback that lets the next cycle begin.
        UpdatePrisonersPositions();
        if (isPlayer) {
            PlaySound("Reception");
            Vibrate(Marlin::VibroType::ImpactLight);
        }
    }
}

bool Reception::CellFree() const {
    const PrisonInfo* info = _prisonInfo.Get();
    return info != nullptr && info->HasAvailableCell();
}

void Reception::ProcessQueue() {
    PrisonInfo* info = _prisonInfo.Get();
    for (int i = 0; i < _prisonersPerInteract; ++i) {
        // Checked on each pass, because the previous one may have filled the last cell or emptied
        // the queue.
        if (info == nullptr || !info->HasAvailableCell() || _queue.empty()) {
            return;
        }
        Cell* cell = info->GetAwailableCell();
        engine::Ref<PrisonerAI> taken = _queue.front();
        _queue.pop_front();
        PrisonerAI* prisoner = taken.Get();
        // The entry is already popped here, so a prisoner that no longer exists leaves the queue
        // without a fee but uses up one of the passes.
        if (cell == nullptr || prisoner == nullptr) {
            continue;
        }
        if (PrisonerView* view = prisoner->PrisonerView.Get()) {
            view->EnableRandomPrisonerClothes();
        }
        prisoner->IsInCustody = true;
        // The desk counts as empty until the next prisoner's arrival callback runs, even if others
        // are queued.
        _firstOrderPointEmpty = true;
        _lastPrisoner = prisoner;
        cell->TryTakePrisoner(*prisoner);
        // Levels count from 0: with the default 50, a level 0 cell pays 50 and a level 2 cell pays
        // 150.
        const int money = _moneyPerPrisoner * (cell->Level() + 1);
        const SequrityAI* escort = prisoner->Sequrity();
        const glm::vec3 from =
            (escort != nullptr ? escort->transform().position() : prisoner->transform().position()) +
            glm::vec3(0.0f, kFeeFlightHeight, 0.0f);
        // The namespace is needed because the class has a method named MoneyKeeper, which hides
        // the type's name here.
        if (prison::MoneyKeeper* pile = _moneyKeeper.Get()) {
            pile->AddMoneyWithAnimation(money, from);
        }
        ++info->runCounts.processed;
    }
}

} // namespace prison
