/*
 * Reads and checks the zone size first, then hands back a builder that equips the node's object
 * with a bin, the trigger volume it listens to and a floor mark of the same size.
 */
#include "content/level/kinds/TrashBinKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "content/level/kinds/WorkTile.h"
#include "engine/core/GameObject.h"
#include "game/player/TrashBin.h"

namespace content {

// "trashBin": where the player throws carried items away. Field: "size" [x, z] of its zone (1.4).
prison::LevelKind TrashBinKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec2 size = node.json.Vec2("size", glm::vec2(1.4f));
                if (size.x <= 0.0f || size.y <= 0.0f) {
                    node.json.Fault("size", "a trash bin needs a positive size");
                }
                // `size` is captured by value because the builder runs after the read step has
                // returned.
                return [=](prison::LevelBuild&, engine::GameObject& object) {
                    auto& bin = object.AddComponent<prison::TrashBin>();
                    bin.SetTriggerZone(&AddZoneVolume(object, size));
                    AddWorkTile(object, size);
                };
            }};
}

} // namespace content
