#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace prison {

// The level tuning of a prisoner's stay, one per level (read from the level file's "settings").
struct LevelSettings {
    // Name of the template the scene builds the player from.
    std::string PlayerTemplate;
    // Length of a prisoner's term, seconds.
    float SecondsTermImprisonment = 10.0f;
    // Bounds of the delay before a prisoner's next action, seconds.
    float MinActionDelay = 5.0f;
    float MaxActionDelay = 15.0f;
    // Money paid per released prisoner, indexed by the level of its cell (from 0).
    std::vector<int> CellLevelRewardPerPrisoner;

    // The reward of a cell at `level`; the level data keeps `level` below the table's length
    // (checked when the level file is read), and 0 comes back outside it.
    int GetCellReward(int level) const;
    // Uniform in [MinActionDelay, MaxActionDelay].
    float GetRandomToActionTime(engine::Random& random) const;
};

} // namespace prison
