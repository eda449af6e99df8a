#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "railing": a guard rail standing on the node's position and running "length" metres along its
// local x (turn it with "yaw"): posts, a hand rail and a middle rail, solid to walk against.
// Fields: "length", optional "height" (1.0), "colour" (#4A5060).
prison::LevelKind RailingKind();

} // namespace content
