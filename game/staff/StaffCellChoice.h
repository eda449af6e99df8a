#pragma once

#include <vector>

namespace prison {

class Cell;

// The cell staff serve first among `candidates` (in their order): the first one the player is not
// standing in, else the first one; null when there is none.
Cell* FirstWithoutPlayer(const std::vector<Cell*>& candidates);

} // namespace prison
