#include "content/level/kinds/GroupKind.h"

namespace content {

// "group": a plain object that holds its children (a room, a floor's root, a cell's furnishing).
prison::LevelKind GroupKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader&) -> prison::LevelNodeBuilder {
                return {};
            }};
}

} // namespace content
