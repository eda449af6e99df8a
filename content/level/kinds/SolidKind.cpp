#include "content/level/kinds/SolidKind.h"

#include "content/level/kinds/SolidBox.h"

namespace content {

// "solid": a box standing on the node's position that nothing walks through (desk, counter,
// stair block, fence). Fields: "size" [x, y, z], "colour", optional "topColour", "obstacle"
// (true: carved out of the navmesh).
prison::LevelKind SolidKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                return ReadSolidBox(node.json, false);
            }};
}

} // namespace content
