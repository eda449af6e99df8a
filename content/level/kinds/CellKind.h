#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "cell": a prison cell with its beds and furnishing by level, its crack, window and door.
prison::LevelKind CellKind();

} // namespace content
