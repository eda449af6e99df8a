/*
 * Declares the kind whose nodes add nothing of their own.
 */
#pragma once

#include "game/level/LevelKinds.h"

namespace content {

prison::LevelKind GroupKind();

} // namespace content
