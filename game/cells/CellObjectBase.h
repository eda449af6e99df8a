#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/cells/ECellObjectState.h"
#include "game/cells/ECellObjectType.h"
#include "game/zones/InteractableZone.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace prison {

class Cell;
class InteractView;
class UIManager;

// A breakable object of a cell (window, crack, hole). A prisoner's escape attempt makes it Busy
// and then breaks it (NeedFixing); the player repairs it by standing still in its zone, a helper
// with its own factor. It tells its cell on every change of state. Not saved: whole at start.
class CellObjectBase : public InteractableZone {
public:
    // Set by the level; a window-like or crack-like object may be typed Hole.
    ECellObjectType Type = ECellObjectType::Hole;
    // Where a prisoner looks while breaking it. Set by the level.
    engine::Ref<engine::GameObject> LookAtPopint;
    // Played when the object breaks.
    engine::Ref<engine::ParticleSystem> _showParticle;
    // Repair progress per second at factor 1.
    float _fixSpeed = 1.0f;

    void Construct(UIManager* uiManager);
    void InjectDependencies(engine::di::Container& container) override;

    ECellObjectState State() const { return _state; }
    float CleanProgress() const { return _cleanProgress; }
    Cell* OwnerCell() const { return _cell.Get(); }
    InteractView* RepairView() const { return _interactView.Get(); }

    // Called by the cell at its creation.
    virtual void Setup(Cell& cell);
    void SetState(ECellObjectState newState);
    // Starts (or restarts) the staff repair with `interactDuration` as the factor.
    void StartBotInteract(float interactDuration);

    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

protected:
    virtual void UpdateStateView() = 0;
    virtual void InteractionProcess() {}
    void OnDisabled() override;

private:
    void SpawnView();
    engine::Routine PlayerRepair(engine::Ref<Player> player, float factor);
    engine::Routine BotRepair(float factor);

    ECellObjectState _state = ECellObjectState::Repaired;
    float _cleanProgress = 0.0f;
    engine::Ref<Cell> _cell;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<InteractView> _interactView;
    engine::RoutineHandle _playerRepair;
    engine::RoutineHandle _botRepair;
};

} // namespace prison
