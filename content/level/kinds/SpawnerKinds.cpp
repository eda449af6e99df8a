/*
 * Builds the two spawner components and hands each to the level's installer, from which other code
 * can reach it. Reading gathers the template lists, and for prisoners also the spawn points and
 * the release interval. The builders only configure the spawners and release nobody themselves.
 * Without an installer the component is still made, but it is not registered.
 */
#include "content/level/kinds/SpawnerKinds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/GameInstaller.h"
#include "game/level/LevelBuild.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/SequritySpawner.h"

namespace content {

// "prisonerSpawner": releases prisoners at the entrance (saveable: no). Fields: "templates"
// (prisoner templates), "spawnPoints" [{"position", "yaw"}] relative to the node, "interval"
// seconds between releases (3). The tutorial starts it.
prison::LevelKind PrisonerSpawnerKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::vector<std::string> templates = node.Templates("templates");
                // Each pair is a local position and a yaw in degrees; a point without "yaw" faces
                // along the node.
                std::vector<std::pair<glm::vec3, float>> points;
                for (const prison::LevelJson& point : node.json.Objects("spawnPoints")) {
                    points.emplace_back(point.Vec3("position"), point.Float("yaw", 0.0f));
                }
                if (points.empty()) {
                    node.json.Fault("spawnPoints", "a prisoner spawner needs at least one spawn point");
                }
                const float interval = node.json.Float("interval", 3.0f, prison::kPositive);
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& spawner = object.AddComponent<prison::PrisonerSpawner>();
                    spawner._prisonerTemplates = templates;
                    spawner._spawnInterval = interval;
                    // Every point becomes a child object of the node, so turning or moving the
                    // node carries the whole entrance with it. The spawner refers to these
                    // objects, not to copied coordinates.
                    for (std::size_t i = 0; i < points.size(); ++i) {
                        engine::GameObject& at =
                            object.scene().CreateObject("SpawnPoint " + std::to_string(i), &object);
                        at.transform().SetLocalPosition(points[i].first);
                        at.transform().SetLocalEulerAngles({0.0f, points[i].second, 0.0f});
                        spawner._spawnPoints.emplace_back(&at);
                    }
                    // The installer has one slot for this, so with several prisoner spawners in a
                    // level the last one built is the one it holds.
                    if (prison::GameInstaller* installer = build.installer.Get()) {
                        installer->prisonerSpawner = &spawner;
                    }
                };
            }};
}

// "sequritySpawner": makes the escorts (saveable: no). Field: "templates" (escort templates).
prison::LevelKind SequritySpawnerKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::vector<std::string> templates = node.Templates("templates");
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& spawner = object.AddComponent<prison::SequritySpawner>();
                    // Escorts need no spawn points here: the template list is the only thing the
                    // node supplies.
                    spawner._sequrityTemplates = templates;
                    // As with the prisoner spawner, a second node of this kind would take over the
                    // installer's slot.
                    if (prison::GameInstaller* installer = build.installer.Get()) {
                        installer->sequritySpawner = &spawner;
                    }
                };
            }};
}

} // namespace content
