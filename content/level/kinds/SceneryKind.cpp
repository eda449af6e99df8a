#include "content/level/kinds/SceneryKind.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"

namespace content {

// "scenery": a piece built from the named template at the node's place. Field: "template".
prison::LevelKind SceneryKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::string name = node.Template("template");
                return [name](prison::LevelBuild&, engine::GameObject& object) {
                    object.engine().Instantiate(name, object.transform().position(),
                                                object.transform().rotation(), &object);
                };
            }};
}

} // namespace content
