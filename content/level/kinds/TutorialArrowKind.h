/*
 * Declares the factory for the kind behind the tutorial's arrow.
 */
#pragma once

#include "game/level/LevelKinds.h"

namespace content {

prison::LevelKind TutorialArrowKind();

} // namespace content
