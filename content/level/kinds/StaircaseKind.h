#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "staircase": a walkable flight climbing along local +z from the node's position (the foot of
// the flight, centre of its bottom edge) over "size" [width, rise, length]; walked as a ramp,
// drawn as "steps" solid steps (16) with railings on both sides ("railingColour"). Fields:
// "colour", "topColour". Part of the navmesh; nothing walks underneath.
prison::LevelKind StaircaseKind();

} // namespace content
