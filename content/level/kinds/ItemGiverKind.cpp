#include "content/level/kinds/ItemGiverKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "content/level/kinds/WorkTile.h"
#include "content/templates/GameTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/ItemGiver.h"

namespace content {

// "itemGiver": an item source (saveable: no). Fields: "item" (an item template: "Food",
// "FirstAidKit", "Cube"), "size" [x, z] of its zone (1.4), "spawnPoint" [x, y, z] where new
// items appear, relative to the node ([0, 1.2, 0]), "interactDuration" seconds per item (0.5).
prison::LevelKind ItemGiverKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::string item = node.Template("item");
                const prison::EItemType type = ItemTypeOfTemplate(item);
                if (!item.empty() && type == prison::EItemType::None) {
                    node.json.Fault("item", "\"" + item + "\" is not an item template");
                }
                const glm::vec2 size = node.json.Vec2("size", glm::vec2(1.4f));
                if (size.x <= 0.0f || size.y <= 0.0f) {
                    node.json.Fault("size", "an item source needs a positive size");
                }
                const glm::vec3 spawn = node.json.Vec3("spawnPoint", glm::vec3(0.0f, 1.2f, 0.0f));
                const float duration = node.json.Float("interactDuration", 0.5f, prison::kPositive);
                return [=](prison::LevelBuild&, engine::GameObject& object) {
                    auto& giver = object.AddComponent<prison::ItemGiver>(item, type);
                    giver.SetInteractDuration(duration);
                    giver.SetTriggerZone(&AddZoneVolume(object, size));
                    engine::GameObject& point = object.scene().CreateObject("ItemSpawnPoint", &object);
                    point.transform().SetLocalPosition(spawn);
                    giver.SetItemSpawnPoint(point);
                    AddWorkTile(object, size);
                };
            }};
}

} // namespace content
