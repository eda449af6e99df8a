/*
 * Runs the break and repair cycle of a cell object. SetState is the single place where the state
 * changes, and from there the look, the repair view, the progress and the owning cell are brought
 * up to date. Repairs are routines that add to _cleanProgress once a frame and call SetState when
 * it reaches 1. The player's and the helper's routines share that one progress value, so their
 * work adds up.
 */
#include "game/cells/CellObjectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/render/ParticleSystem.h"
#include "game/cells/Cell.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/presentation/Feedback.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/UIManager.h"

namespace prison {

void CellObjectBase::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &CellObjectBase::Construct);
}

void CellObjectBase::Construct(UIManager* uiManager) {
    _uiManager = uiManager;
}

// The cell is stored first because SpawnView reads the floor from it. UpdateStateView runs last,
// so the look matches the state from the start.
void CellObjectBase::Setup(Cell& cell) {
    _cell = &cell;
    if (_interactView.Get() == nullptr) {
        SpawnView();
        if (InteractView* view = _interactView.Get()) {
            view->CurrentFloorIndex = cell.FloorIndex;
        }
    }
    UpdateStateView();
}

// Leaves _interactView empty when there is no UI manager or it returns no view; SetState then
// tries again at the next change. A new view starts inactive and appears only once the object
// breaks.
void CellObjectBase::SpawnView() {
    UIManager* uiManager = _uiManager.Get();
    if (uiManager == nullptr) {
        return;
    }
    InteractView* view = uiManager->SpawnCellInteractView();
    if (view == nullptr) {
        return;
    }
    _interactView = view;
    SeparateTrigger* trigger = TriggerZone();
    view->Setup(trigger != nullptr ? trigger->gameObject() : gameObject());
    if (Cell* cell = _cell.Get()) {
        view->CurrentFloorIndex = cell->FloorIndex;
    }
    view->gameObject().SetActive(false);
}

void CellObjectBase::SetState(ECellObjectState newState) {
    // Setting the same state again has no effect, so a break plays its sound once and the cell
    // isn't told twice.
    if (newState == _state) {
        return;
    }
    _state = newState;
    UpdateStateView();
    if (newState == ECellObjectState::NeedFixing) {
        if (engine::ParticleSystem* particle = _showParticle.Get()) {
            particle->Play();
        }
        PlaySound("CellObject_Base_NeedFixing");
        Vibrate(Marlin::VibroType::ImpactMedium);
    }
    // Breaking resets the progress to 0, so each repair starts afresh. Repaired sets it to 1,
    // which also ends a repair routine that is still running at its next check.
    _cleanProgress = newState == ECellObjectState::Repaired ? 1.0f : 0.0f;
    if (_interactView.Get() == nullptr) {
        SpawnView();
    }
    if (InteractView* view = _interactView.Get()) {
        if (newState == ECellObjectState::NeedFixing) {
            view->gameObject().SetActive(true);
            view->Show();
            view->UpdateInteractDisplay(_cleanProgress);
        } else {
            view->Hide(true);
        }
    }
    // The cell's Dirty state follows its objects.
    if (Cell* cell = _cell.Get()) {
        cell->OnCellObjectStateChanged();
    }
    // A player already standing still in the zone repairs what breaks under it: the zone starts
    // a repair only when the player stops in it, and a whole object's start does nothing.
    if (newState == ECellObjectState::NeedFixing && IsInteracting()) {
        if (Player* player = LastPlayer()) {
            StartInteract(*player);
        }
    }
}

void CellObjectBase::StartInteract(Player& player) {
    if (_state == ECellObjectState::Repaired) {
        return;
    }
    // Stopping the earlier routine keeps two player repairs from adding progress in the same
    // frame.
    StopRoutine(_playerRepair);
    _playerRepair = StartRoutine(PlayerRepair(engine::Ref<Player>(&player), 1.0f));
}

void CellObjectBase::StopInteract(Player& player) {
    StopRoutine(_playerRepair);
    player.StopInteractingWithCellObject();
}

void CellObjectBase::StartBotInteract(float interactDuration) {
    StopRoutine(_botRepair);
    _botRepair = StartRoutine(BotRepair(interactDuration));
}

// Makes one pass per frame until the object is whole or the player is destroyed. `working` records
// whether the player has been told of this repair, so its start and stop calls stay paired.
engine::Routine CellObjectBase::PlayerRepair(engine::Ref<Player> player, float factor) {
    bool working = false;
    while (Player* p = player.Get()) {
        if (_cleanProgress >= 1.0f) {
            PlaySound("CellObject_Base");
            Vibrate(Marlin::VibroType::ImpactMedium);
            if (working) {
                p->StopInteractingWithCellObject();
            }
            SetState(ECellObjectState::Repaired);
            co_return;
        }
        const MovementInfo* movement = p->Movement();
        // Walking pauses the repair without losing progress; it goes on once the player stands
        // still.
        if (movement != nullptr && movement->IsMoving()) {
            if (working) {
                p->StopInteractingWithCellObject();
            }
            working = false;
            co_await engine::WaitForNextFrame{};
            continue;
        }
        CellObjectBase* other = p->InteractingCellObject();
        // A player works on one object at a time, so this one waits until the other lets go.
        if (other != nullptr && other != this) {
            co_await engine::WaitUntil{[this, player] {
                const Player* waiting = player.Get();
                const CellObjectBase* busyWith =
                    waiting != nullptr ? waiting->InteractingCellObject() : nullptr;
                return waiting == nullptr || busyWith == nullptr || busyWith == this;
            }};
            // The player may have been destroyed during the wait, so the pointer is fetched again.
            p = player.Get();
            if (p == nullptr) {
                co_return;
            }
            p->StartInteractingWithAviaryObject(*this);
        }
        // Scaled by frame time, so the speed doesn't depend on the frame rate: at _fixSpeed 1,
        // factor 1 and 0.02 s frames, a repair takes about 50 frames, or one second.
        _cleanProgress += _fixSpeed * factor * time().deltaTime;
        if (InteractView* view = _interactView.Get()) {
            view->UpdateInteractDisplay(_cleanProgress);
        }
        if (!working) {
            p->StartInteractingWithAviaryObject(*this);
        }
        InteractionProcess();
        working = true;
        co_await engine::WaitForNextFrame{};
    }
}

// Needs no player and doesn't pause. The factor is a speed, so a larger one finishes sooner: at
// _fixSpeed 1, factor 2 takes half a second and factor 0.5 two seconds.
engine::Routine CellObjectBase::BotRepair(float factor) {
    while (true) {
        if (_cleanProgress >= 1.0f) {
            SetState(ECellObjectState::Repaired);
            co_return;
        }
        _cleanProgress += _fixSpeed * factor * time().deltaTime;
        if (InteractView* view = _interactView.Get()) {
            view->UpdateInteractDisplay(_cleanProgress);
        }
        co_await engine::WaitForNextFrame{};
        InteractionProcess();
    }
}

void CellObjectBase::OnDisabled() {
    if (InteractView* view = _interactView.Get()) {
        view->gameObject().SetActive(false);
    }
}

} // namespace prison
