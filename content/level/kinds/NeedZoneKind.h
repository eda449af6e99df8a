#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "needZone": the kitchen or the pharmacy counter where prisoners queue to be served.
prison::LevelKind NeedZoneKind();

} // namespace content
