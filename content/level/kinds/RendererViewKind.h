#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "rendererView": a group drawn only while the player is on its "floor" (0 or 1, default 0): a
// floor's root. Its renderers are collected once the whole level is built.
prison::LevelKind RendererViewKind();

} // namespace content
