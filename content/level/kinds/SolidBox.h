#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// Reads the fields shared by walls and solids and returns the builder of the box: drawn, a
// static collider, and an obstacle of the navmesh. Walls get a cap on their top by default.
prison::LevelNodeBuilder ReadSolidBox(const prison::LevelJson& json, bool isWall);

} // namespace content
