#include "content/level/kinds/WallKind.h"

#include "content/level/kinds/SolidBox.h"

namespace content {

// "wall": like "solid", with a dark cap on its cut top so its edge reads from above. Fields:
// "size" [x, y, z], "colour", optional "topColour" (#3A3F4B), "obstacle" (true).
prison::LevelKind WallKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                return ReadSolidBox(node.json, true);
            }};
}

} // namespace content
