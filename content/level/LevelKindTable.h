#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// Every kind the shipped level files may use.
const prison::LevelKindTable& ShippedLevelKinds();

} // namespace content
