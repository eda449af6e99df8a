/*
 * Declares the kind that builds the floor's path line.
 */
#pragma once

#include "game/level/LevelKinds.h"

namespace content {

prison::LevelKind NavMeshPointerKind();

} // namespace content
