/*
 * Copies the node's position and rotation into the level's installer as the spawn pose. Reading
 * takes nothing from the node, and the builder changes nothing when the build has no installer to
 * receive the pose.
 */
#include "content/level/kinds/PlayerSpawnKind.h"

#include "engine/core/GameObject.h"
#include "game/level/GameInstaller.h"
#include "game/level/LevelBuild.h"

namespace content {

// "playerSpawn": where the player starts (the node's position and yaw). No fields.
prison::LevelKind PlayerSpawnKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader&) -> prison::LevelNodeBuilder {
                return [](prison::LevelBuild& build, engine::GameObject& object) {
                    if (prison::GameInstaller* installer = build.installer.Get()) {
                        installer->spawnPosition = object.transform().position();
                        installer->spawnRotation = object.transform().rotation();
                    }
                };
            }};
}

} // namespace content
