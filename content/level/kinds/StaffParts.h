#pragma once

#include "game/level/LevelKinds.h"

#include <string>

namespace engine {
class GameObject;
}

namespace prison {
class LevelByUpgrades;
class LevelBuild;
} // namespace prison

namespace content {

// The fields every staff node shares: "template" (the character's template) and "floor" (0 or 1:
// the floor its view shows on, 0 by default). The character stands at the node's position and
// yaw: its home or post.
struct StaffFields {
    std::string templateName;
    int floor = 0;

    static StaffFields Read(prison::LevelNodeReader& node);
};

// Builds the character under `node` at the node's pose and puts its view on its floor; null when
// the template gives no object.
engine::GameObject* PlaceStaff(engine::GameObject& node, const StaffFields& fields);

// The staff group's level: the LevelByUpgrades of the nearest ancestor of `node` that has one
// (the group that its buying zone unlocks), or null.
prison::LevelByUpgrades* StaffLevel(engine::GameObject& node);

// Reads "stats", an array of one object per level (one at least), each row by `readRow`.
template <class Row, class ReadRow>
std::vector<Row> ReadStatsRows(prison::LevelNodeReader& node, ReadRow&& readRow) {
    std::vector<Row> rows;
    for (const prison::LevelJson& row : node.json.Objects("stats")) {
        rows.push_back(readRow(row));
    }
    if (rows.empty() && node.json.Has("stats")) {
        node.json.Fault("stats", "staff need at least one row of stats");
    }
    return rows;
}

} // namespace content
