#include "content/level/kinds/ExitPointKind.h"

#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"

namespace content {

// "exitPoint": where released prisoners and escorts leave (the registry's ExitPoint). No fields.
prison::LevelKind ExitPointKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader&) -> prison::LevelNodeBuilder {
                return [](prison::LevelBuild& build, engine::GameObject& object) {
                    if (prison::PrisonInfo* info = build.prisonInfo.Get()) {
                        info->ExitPoint = object.transform().position();
                    }
                };
            }};
}

} // namespace content
