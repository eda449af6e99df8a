#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "floorViewController": the floor boundary, a trigger box of "size" [x, y, z] centred on the
// node, whose height is the threshold between the floors; "upperFloor" names the upper floor's
// "rendererView".
prison::LevelKind FloorViewControllerKind();

} // namespace content
