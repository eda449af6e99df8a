#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine::di {
class Container;
}

namespace prison {

class Cell;
class CellObjectBase;
class Player;
class PrisonInfo;
class PrisonerAI;
struct LevelSettings;

// What a jailed prisoner does: each time it arrives in its bed, it leaves when its term is over;
// otherwise it lies a random while and then goes on a need trip or, rarely, tries to break out
// through the cell's window or crack until the player comes into the cell.
class PrisonerStateNew : public engine::Component {
public:
    static constexpr float kWindowChance = 0.05f;
    static constexpr float kCrackChance = 0.1f;
    // A crack attempt only in cells up to this level.
    static constexpr int kCrackMaxCellLevel = 1;
    static constexpr float kThreatenDelay = 0.5f;
    static constexpr float kRetryQueueSeconds = 1.0f;
    static constexpr float kLookAtCrackSeconds = 0.15f;

    enum class EAction { Window, Crack, InteractZone };
    // The action a draw `r` in [0, 1] picks: a window attempt below 0.05 with a whole window, else
    // a crack attempt below 0.1 with a whole crack in a cell of level 1 or less, else a need trip.
    static EAction PickAction(float r, bool windowAvailable, bool crackAvailable, int cellLevel);

    // Set by the need zone that served the prisoner; cleared by the need-zone routine.
    bool ActionCompleted = false;

    void Construct(PrisonInfo& prisonInfo, Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    // Called by the agent every time it has arrived in its bed.
    void ChangeAction();

    float StartTermTime() const { return _startTermTime; }
    bool IsTermOver() const;

protected:
    void OnCreate() override;

private:
    engine::Routine ChangeActionRoutine();
    engine::Routine CellObjectWindowRoutine();
    engine::Routine CellObjectCrackRoutine();
    engine::Routine CellObjectRoutine(engine::Ref<CellObjectBase> cellObject, bool lookAtObject);
    engine::Routine InteractZoneRoutine();
    Cell* PrisonerCell() const;
    float ActionDelay();
    void SetBroke(bool v);

    PrisonInfo* _prisonInfo = nullptr; // the scene's, lives as long as the scene
    engine::Ref<Player> _player;
    const LevelSettings* _levelSettings = nullptr;
    engine::Ref<PrisonerAI> _prisoner;
    float _startTermTime = -1.0f;
    // The walk to the cell object has arrived.
    bool _arrived = false;
};

} // namespace prison
