/*
 * Looks up the reward for a cell's level and draws a prisoner's next action delay.
 */
#include "game/level/LevelSettings.h"

#include "engine/core/Random.h"

namespace prison {

int LevelSettings::GetCellReward(int level) const {
    // With three rewards in the table, levels 0 to 2 are paid and level 3 gives 0.
    if (level < 0 || static_cast<std::size_t>(level) >= CellLevelRewardPerPrisoner.size()) {
        return 0;
    }
    return CellLevelRewardPerPrisoner[static_cast<std::size_t>(level)];
}

float LevelSettings::GetRandomToActionTime(engine::Random& random) const {
    return random.Range(MinActionDelay, MaxActionDelay);
}

} // namespace prison
