#pragma once

#include <algorithm>
#include <vector>

namespace prison {

// The row of a staff stats table for `level`: below 0 the first row, beyond the table the last.
// Null only for an empty table.
template <class Row> const Row* StatsRowForLevel(const std::vector<Row>& rows, int level) {
    if (rows.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(rows.size()) - 1;
    return &rows[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

} // namespace prison
