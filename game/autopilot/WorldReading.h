#pragma once

#include "engine/core/Object.h"
#include "game/autopilot/AutopilotGoal.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace prison {

class Cell;
class ItemGiver;
class MoneyKeeper;
class MoneyManager;
class Player;
class PrisonInfo;
class PrisonerInteractZone;
class Reception;
class NavMeshPointer;
class TackingMoneyZone;
class TrashBin;
class Tutorial;
class TutorialArrow;

// The game scene as a player sees it, turned into the goals open now, most urgent first (see
// GoalKind). Only what shows on screen is read: active zones, money on piles, queues, closed
// counters, broken objects, escape attempts. The scene's parts are looked up once (Refresh)
// since the level makes them all at load; inactive ones are skipped when read.
class WorldReading {
public:
    void Refresh(const engine::Scene& scene);
    // Every open goal for `player`, most urgent first. `tutorial` is the tutorial's goal, if any.
    std::vector<Goal> OpenGoals(const Player& player, const Goal* tutorial) const;
    // Where the running tutorial stage leads: the path line's goal, else the ground under the
    // arrow. None when no stage runs.
    std::optional<Goal> TutorialGoal(const Player& player) const;
    // The running tutorial stage, "done" once the tutorial is complete, "-" without a tutorial.
    std::string TutorialStage() const;

private:
    void CounterGoals(const Player& player, std::vector<Goal>& goals) const;

    engine::Ref<MoneyManager> _wallet;
    engine::Ref<PrisonInfo> _info;
    std::vector<engine::Ref<Cell>> _cells;
    std::vector<engine::Ref<Reception>> _receptions;
    std::vector<engine::Ref<PrisonerInteractZone>> _counters;
    std::vector<engine::Ref<ItemGiver>> _givers;
    std::vector<engine::Ref<TrashBin>> _bins;
    std::vector<engine::Ref<TackingMoneyZone>> _zones;
    std::vector<engine::Ref<MoneyKeeper>> _piles;
    engine::Ref<Tutorial> _tutorial;
    engine::Ref<TutorialArrow> _arrow;
    engine::Ref<NavMeshPointer> _pointer;
};

} // namespace prison
