/*
 * Leads a new player through the opening steps as a chain of coroutines: OnBeforeFirstFrame starts
 * TutorialStages, which awaits one routine per stage. A stage points the arrow, the tip and the
 * path at its goal, then suspends until polled game state shows the goal is met. Stages pass no
 * results to each other; they reread the first cell's cost, the wallet and the piles. Waits can
 * span many frames, so objects needed after one are held as Ref or fetched again. When the
 * tutorial is skipped or already complete, spawning starts at once and the wallet is topped up
 * instead.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/cells/Cell.h"
#include "game/level/MoneyManager.h"
#include "game/level/PrisonInfo.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/TipsView.h"
#include "game/presentation/UIManager.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/Reception.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/SeparateTrigger.h"

#include <algorithm>

namespace prison {

namespace {
constexpr float kZoneGrowSeconds = 0.3f;
constexpr int kStartPileNotes = 16;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Null covers both a missing zone and a zone without a separate trigger, so callers need a single
// test.
engine::GameObject* TriggerObject(const InteractableZone* zone) {
    SeparateTrigger* trigger = zone != nullptr ? zone->TriggerZone() : nullptr;
    return trigger != nullptr ? &trigger->gameObject() : nullptr;
}
} // namespace

Tutorial::Tutorial() {
    // The path line starts its paid-zone guidance before its first frame; the tutorial's first
    // frame comes after it, so the tutorial's goal is not replaced.
    SetExecutionOrder(100);
}

void Tutorial::Construct(CameraManager& cameraManager, PrisonInfo& prisonInfo, MoneyManager& moneyManager,
                         UIManager& uiManager, Player& player) {
    _cameraManager = &cameraManager;
    _prisonInfo = &prisonInfo;
    _moneyManager = &moneyManager;
    _uiManager = &uiManager;
    _player = &player;
}

// The container supplies Construct's arguments, so a new dependency is added as one more Construct
// parameter.
void Tutorial::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &Tutorial::Construct);
}

// The default of 0 makes a save without this key read as not complete.
bool Tutorial::IsTutorialComplete() const {
    return engine().prefs().GetInt(kIsTutorialCompleteKey, 0) == 1;
}

void Tutorial::SetIsTutorialComplete(bool) {
    engine().prefs().SetInt(kIsTutorialCompleteKey, 1);
}

bool Tutorial::MovingTutorialComplete() const {
    return engine().prefs().GetInt(kMovingTutorialCompleteKey, 0) == 1;
}

void Tutorial::SetMovingTutorialComplete(bool) {
    engine().prefs().SetInt(kMovingTutorialCompleteKey, 1);
}

// Zero stands for a paid cell and for an absent zone alike. In both cases TutorialStages skips the
// purchase stage, and a wallet at 0 or more skips the money stage too.
int Tutorial::FirstCellCost() const {
    const BuyingZone* zone = _firstCellBZ.Get();
    return zone != nullptr ? zone->CurrentCost() : 0;
}

int Tutorial::WalletMoney() const {
    const MoneyManager* wallet = _moneyManager.Get();
    return wallet != nullptr ? wallet->Money() : 0;
}

// Hidden here, before the first-frame hook can start the stages, so only TackingMoneyTutorial
// brings the pile back. A skipped or finished tutorial leaves it hidden.
void Tutorial::OnCreate() {
    if (MoneyKeeper* pile = _startMoneyKeeper.Get()) {
        pile->gameObject().SetActive(false);
    }
}

void Tutorial::OnBeforeFirstFrame() {
    if (!_skipTutorial && !IsTutorialComplete()) {
        // The handle is kept because IsRunning reads it.
        _stages = StartRoutine(TutorialStages());
        return;
    }
    // The scripted run starts the spawner itself after the purchase; without the script it has to
    // happen here.
    if (PrisonerSpawner* spawner = _prisonerSpawner.Get()) {
        spawner->StartSpawning();
    }
    // Topped up to the first cell's price rather than given it: a restart before the purchase
    // must not hand the price out once more.
    if (MoneyManager* wallet = _moneyManager.Get()) {
        // With a price of 50, a wallet of 20 gets 30 and a wallet of 80 gets nothing. Once the
        // cell is paid its cost is 0, so nothing is added.
        wallet->AddMoney(std::max(0, FirstCellCost() - wallet->Money()));
    }
}

// Zero is set first to give the tween its starting size; a zone already at full scale would
// otherwise show no growth.
void Tutorial::GrowFromZero(engine::GameObject& object) {
    object.transform().SetLocalScale(glm::vec3(0.0f));
    engine::tweens::Scale(object.transform(), glm::vec3(1.0f), kZoneGrowSeconds);
}

engine::Routine Tutorial::TutorialStages() {
    engine::Log::Info("Tutorial started");
    Reception* reception = _prisonInfo ? _prisonInfo->MainReception.Get() : nullptr;
    // Scaled to nothing rather than deactivated; ReceptionTutorial grows the desk zone when it
    // begins and the pile zone after the first prisoner is in.
    if (engine::GameObject* desk = TriggerObject(reception)) {
        desk->transform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::GameObject* pileZone = TriggerObject(_receptionMoneyKeeper.Get())) {
        pileZone->transform().SetLocalScale(glm::vec3(0.0f));
    }
    // Held as a Ref because the view is used again after all the stages, by which time it may be
    // gone.
    engine::Ref<TipsView> tips(_uiManager ? _uiManager->GetTipsView() : nullptr);
    if (tips) {
        tips->Show();
    }

    // Run while the wallet cannot pay the first cell yet (not only while it is empty): a restart
    // in the middle of collecting leaves money both in the wallet and on the pile.
    if (WalletMoney() < FirstCellCost()) {
        // Set before the await so that CurrentStage names the stage for as long as it is
        // suspended.
        _currentStage = "TackingMoneyTutorial";
        co_await TackingMoneyTutorial();
    }
    // The cost is read again after the money stage; a cell paid in an earlier session gives 0 and
    // skips the purchase.
    if (FirstCellCost() > 0) {
        _currentStage = "PurchaseTutorial";
        co_await PurchaseTutorial(_firstCellBZ);
    }
    // Reached only after the purchase stage has ended, or directly when a restart finds the cell
    // already paid.
    if (PrisonerSpawner* spawner = _prisonerSpawner.Get()) {
        spawner->StartSpawning();
    }
    const Cell* cell = _firstCell.Get();
    if (cell != nullptr && cell->State() == ECellState::Free) {
        _currentStage = "ReceptionTutorial";
        co_await ReceptionTutorial();
    }
    _currentStage.clear();

    if (tips) {
        tips->Hide(true);
    }
    // Done after the last stage, since stages aim the same pointer at their own goals and would
    // replace this target.
    if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
        pointer->StartTargetingBuildingZones();
    }
    // Written last: quitting during any stage leaves the flag unset, so the next launch enters
    // TutorialStages again and its conditions pick the stage.
    SetIsTutorialComplete(true);
}

engine::Routine Tutorial::TackingMoneyTutorial() {
    engine::Log::Info("TackingMoneyTutorial");
    MoneyKeeper* pile = _startMoneyKeeper.Get();
    // Ends just this stage; TutorialStages then carries on with the purchase check.
    if (pile == nullptr) {
        co_return;
    }
    pile->gameObject().SetActive(true);
    // Only what is still missing goes on the pile: money already on it (filled before a restart)
    // or already in the wallet (collected before a restart) counts.
    pile->AddMoney(std::max(0, FirstCellCost() - WalletMoney() - pile->Money()));
    // Shows 16 notes or the pile's own limit if that is lower: a limit of 10 gives 10, a limit of
    // 40 gives 16.
    pile->SetActiveCashModelsCount(std::min(kStartPileNotes, pile->LimitCashCount()));
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        arrow->Show(pile->transform().position() + 2.0f * kUp);
    }
    if (TipsView* tips = _uiManager ? _uiManager->GetTipsView() : nullptr) {
        tips->SetText("TAKE MONEY");
    }
    if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
        pointer->StartTargetingTransform(pile->gameObject());
    }

    // The joystick hint has its own saved flag, so a restart in the middle of collecting does not
    // ask for the first move again.
    if (!MovingTutorialComplete()) {
        if (UIManager* ui = _uiManager.Get()) {
            ui->TutorialJoystick(true);
        }
        // The player is looked up on each poll; a missing player or movement info counts as not
        // moving.
        co_await engine::WaitUntil{[this] {
            const Player* player = _player.Get();
            const MovementInfo* movement = player != nullptr ? player->Movement() : nullptr;
            return movement != nullptr && movement->IsMoving();
        }};
        if (UIManager* ui = _uiManager.Get()) {
            ui->TutorialJoystick(false);
        }
        // Saved right after the first move, not at the end of the stage, so quitting while
        // collecting keeps it.
        SetMovingTutorialComplete(true);
    }

    // At least the price, not exactly it: banknotes worth several money each can step over it.
    co_await engine::WaitUntil{[this] {
        return WalletMoney() >= FirstCellCost();
    }};

    if (MoneyKeeper* shrinking = _startMoneyKeeper.Get()) {
        // The shrink is not awaited, so the next stage can begin while it plays. The callback
        // therefore holds a Ref and checks that the object still exists before deactivating it.
        engine::Ref<engine::GameObject> object(&shrinking->gameObject());
        engine::tweens::Scale(shrinking->transform(), 0.0f, kZoneGrowSeconds).OnComplete([object] {
            if (engine::GameObject* done = object.Get()) {
                done->SetActive(false);
            }
        });
    }
    engine::Log::Info("TackingMoneyTutorial end");
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        arrow->Hide();
    }
}

// The zone is taken by value so that the coroutine keeps its own Ref across the suspension; a
// reference parameter could dangle.
engine::Routine Tutorial::PurchaseTutorial(engine::Ref<BuyingZone> buyingZone) {
    engine::Log::Info("PurchaseTutorial");
    engine::GameObject* trigger = buyingZone ? TriggerObject(buyingZone.Get()) : nullptr;
    if (trigger == nullptr) {
        co_return;
    }
    if (CameraManager* camera = _cameraManager.Get()) {
        camera->FocusOnTarget(*trigger, 2.0f);
    }
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        arrow->Show(trigger->transform().position() + 2.0f * kUp);
    }
    if (TipsView* tips = _uiManager ? _uiManager->GetTipsView() : nullptr) {
        tips->SetText("BUILD CELL");
    }
    if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
        pointer->StartTargetingTransform(*trigger);
    }

    // A destroyed zone also ends the wait, since its cost could never be seen to reach 0. The raw
    // trigger pointer is not used past this point.
    co_await engine::WaitUntil{[buyingZone] {
        return !buyingZone || buyingZone->CurrentCost() <= 0;
    }};

    engine::Log::Info("PurchaseTutorial end");
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        arrow->Hide();
    }
}

// Runs in two halves: first the desk is the goal until the pile holds money and a prisoner has
// been handled, then the pile is the goal until it is empty.
engine::Routine Tutorial::ReceptionTutorial() {
    engine::Log::Info("ReceptionTutorial");
    const Cell* cell = _firstCell.Get();
    if (cell != nullptr && cell->State() == ECellState::Dirty) {
        co_return;
    }
    engine::Ref<Reception> reception(_prisonInfo ? _prisonInfo->MainReception.Get() : nullptr);
    engine::Ref<MoneyKeeper> pile = _receptionMoneyKeeper;
    if (!reception || !pile) {
        co_return;
    }
    // Looked up once and kept as a Ref, because the path is aimed at the desk again after the
    // waits.
    engine::Ref<engine::GameObject> desk(TriggerObject(reception.Get()));
    if (engine::GameObject* zone = desk.Get()) {
        GrowFromZero(*zone);
    }
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        // Two units up and one along z: a reception at (5, 0, 3) puts the arrow at (5, 2, 4).
        arrow->Show(reception->transform().position() + 2.0f * kUp + kForward);
    }
    if (CameraManager* camera = _cameraManager.Get()) {
        camera->FocusOnTarget(reception->gameObject(), 3.0f);
    }
    if (TipsView* tips = _uiManager ? _uiManager->GetTipsView() : nullptr) {
        tips->SetText("PUT PRISONER");
    }
    if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
        if (engine::GameObject* zone = desk.Get()) {
            pointer->StartTargetingTransform(*zone);
        }
    }

    co_await engine::WaitUntil{[pile] {
        return pile && pile->Money() > 0;
    }};
    co_await engine::WaitUntil{[reception] {
        return reception && reception->LastPrisoner() != nullptr;
    }};

    if (CameraManager* camera = _cameraManager.Get()) {
        // Read again after the wait, which hands back no prisoner, and checked because the
        // reception or its last prisoner may have changed.
        if (PrisonerAI* prisoner = reception ? reception->LastPrisoner() : nullptr) {
            camera->FocusOnTarget(prisoner->gameObject(), 2.0f);
        }
    }
    if (Reception* working = reception.Get()) {
        working->StopInteract();
    }
    // Leaves the camera's focus on the prisoner for a while; without the pause the focus on the
    // pile below would be requested immediately after it.
    co_await engine::WaitForSeconds{3.0};

    if (MoneyKeeper* heap = pile.Get()) {
        // The pile's trigger has been at zero scale since the tutorial began, and grows only now
        // that collecting is the goal.
        if (engine::GameObject* zone = TriggerObject(heap)) {
            GrowFromZero(*zone);
        }
        if (TutorialArrow* arrow = _tutorialArrow.Get()) {
            arrow->Show(heap->transform().position() + kUp);
        }
        if (CameraManager* camera = _cameraManager.Get()) {
            camera->FocusOnTarget(heap->gameObject(), 1.0f);
        }
        if (TipsView* tips = _uiManager ? _uiManager->GetTipsView() : nullptr) {
            tips->SetText("COLLECT MONEY");
        }
        if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
            pointer->StartTargetingTransform(heap->gameObject());
        }
    }

    // The pile must read exactly empty, so income added while the player collects prolongs the
    // stage. A destroyed pile ends it.
    co_await engine::WaitUntil{[pile] {
        return !pile || pile->Money() == 0;
    }};

    engine::Log::Info("ReceptionTutorial end");
    if (TipsView* tips = _uiManager ? _uiManager->GetTipsView() : nullptr) {
        tips->SetText("PUT PRISONER");
    }
    if (NavMeshPointer* pointer = _navMeshPointer.Get()) {
        if (engine::GameObject* zone = desk.Get()) {
            pointer->StartTargetingTransform(*zone);
        }
    }
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        arrow->Hide();
    }
}

} // namespace prison
