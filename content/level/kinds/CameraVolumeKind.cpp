#include "content/level/kinds/CameraVolumeKind.h"

#include "content/level/kinds/CameraVolumeParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/zones/SeparateTrigger.h"

namespace content {

// "cameraVolume" (saveable: no): a player-only box volume centred on the node. Fields: "size"
// [x, y, z] metres, "view" (the view it selects: "LeftCorridor", ...), "disable" (false: when set
// it never switches).
prison::LevelKind CameraVolumeKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec3 size = node.json.Vec3("size");
                if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                    node.json.Fault("size", "a camera volume needs a size above 0 on every axis");
                }
                const prison::ECamera view =
                    ReadCameraView(node.json, "view", true).value_or(prison::ECamera::Default);
                const bool disable = node.json.Bool("disable", false);
                return [=](prison::LevelBuild&, engine::GameObject& object) {
                    auto& box = object.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
                    box.isTrigger = true;
                    AddCameraSideTrigger(object.AddComponent<prison::SeparateTrigger>(), view, disable);
                };
            }};
}

} // namespace content
