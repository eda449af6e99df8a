/*
 * Declares the kinds that build the prisoner and escort spawners.
 */
#pragma once

#include "game/level/LevelKinds.h"

namespace content {

prison::LevelKind PrisonerSpawnerKind();
prison::LevelKind SequritySpawnerKind();

} // namespace content
