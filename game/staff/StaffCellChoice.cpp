/*
 * Picks one cell from an ordered list; entries are dereferenced unchecked, so none may be null.
 */
#include "game/staff/StaffCellChoice.h"

#include "game/cells/Cell.h"

namespace prison {

Cell* FirstWithoutPlayer(const std::vector<Cell*>& candidates) {
    for (Cell* cell : candidates) {
        if (!cell->PlayerInRoom()) {
            return cell;
        }
    }
    return candidates.empty() ? nullptr : candidates.front();
}

} // namespace prison
