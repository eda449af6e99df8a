#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/TestLevels.h"
#include "sandbox/components/NavCommuter.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <algorithm>
#include <string>

namespace sandbox {
namespace {

constexpr int kAgentCount = 40;

glm::vec3 CentreOf(const engine::NavBox& box) {
    return (box.min + box.max) * 0.5f;
}
glm::vec3 SizeOf(const engine::NavBox& box) {
    return box.max - box.min;
}

// A solid block filling a level box (walls, crates).
void AddBlock(engine::Scene& scene, const char* name, const engine::NavBox& box, glm::vec4 colour) {
    engine::NavBox visible = box;
    visible.min.y = std::max(visible.min.y, 0.0f); // obstacles reach below the floor; draw from it
    AddProp(scene, name,
            {.shape = Shape::Box, .position = CentreOf(visible), .size = SizeOf(visible), .colour = colour});
}

// Draws the two-floor test level: the ground floor, the gallery on pillars, the ramp up to it, the
// lone tower, the partition wall with its doorway and the crates.
void AddLevel(engine::Scene& scene, const engine::TwoFloorTestLevel& level) {
    const glm::vec3 groundCentre = CentreOf(level.groundFloor);
    const glm::vec3 groundSize = SizeOf(level.groundFloor);
    AddFloor(scene, {groundSize.x, groundSize.z}, {groundCentre.x, 0.0f, groundCentre.z});

    constexpr float kSlab = 0.3f;
    const glm::vec3 upper = CentreOf(level.upperFloor);
    const glm::vec3 upperSize = SizeOf(level.upperFloor);
    AddProp(scene, "Gallery",
            {.shape = Shape::Box,
             .position = {upper.x, level.upperHeight - kSlab * 0.5f, upper.z},
             .size = {upperSize.x, kSlab, upperSize.z},
             .colour = palette::kFloorTile});
    for (const float x : {level.upperFloor.min.x + 0.5f, level.upperFloor.max.x - 0.5f}) {
        for (const float z : {level.upperFloor.min.z + 0.5f, level.upperFloor.max.z - 0.5f}) {
            AddProp(scene, "Pillar",
                    {.shape = Shape::Cylinder,
                     .position = {x, (level.upperHeight - kSlab) * 0.5f, z},
                     .size = {0.5f, level.upperHeight - kSlab, 0.5f},
                     .colour = palette::kWallTrim});
        }
    }
    // The unit ramp climbs along +Z; the level's ramp climbs along +X: a quarter turn.
    const glm::vec3 ramp = CentreOf(level.ramp);
    const glm::vec3 rampSize = SizeOf(level.ramp);
    AddProp(scene, "Ramp",
            {.shape = Shape::Ramp,
             .position = ramp,
             .size = {rampSize.z, rampSize.y, rampSize.x},
             .eulerDegrees = {0, 90, 0},
             .colour = palette::kWood});
    const glm::vec3 tower = CentreOf(level.tower);
    const glm::vec3 towerSize = SizeOf(level.tower);
    AddProp(scene, "Tower",
            {.shape = Shape::Box,
             .position = {tower.x, level.tower.min.y * 0.5f, tower.z},
             .size = {towerSize.x, level.tower.min.y, towerSize.z},
             .colour = palette::kLilac});

    AddBlock(scene, "Wall South", level.wallSouth, palette::kWall);
    AddBlock(scene, "Wall North", level.wallNorth, palette::kWall);
    AddBlock(scene, "Crate", level.crate, palette::kGold);
    AddBlock(scene, "Upper Crate", level.upperCrate, palette::kGold);
}

} // namespace

void BuildCrowdScene(engine::Engine& engine, engine::Scene& scene) {
    const engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    AddCameraFraming(scene, {30.0f, 42.0f, -18.0f},
                     {.centre = {30, 1.5f, 20}, .halfExtents = {30, 1.5f, 20}, .margin = 1.0f});
    AddLevel(scene, level);

    // The navmesh first: agents are placed on it when they are enabled at the end of the build.
    engine.System<engine::NavigationSystem>().BuildNavMesh(level.geometry);

    // Three plazas: west of the wall, east on the ground and up on the gallery. Everyone walks
    // the loop west -> east -> gallery -> west, so the doorway and the ramp fill with queues.
    const glm::vec3 west(7.0f, 0.0f, 12.0f);
    const glm::vec3 east(27.0f, 0.0f, 16.0f);
    const glm::vec3 gallery(48.0f, level.upperHeight, 30.0f);
    engine::Random& random = engine.random();
    for (int i = 0; i < kAgentCount; ++i) {
        const bool startsWest = i % 2 == 0;
        const glm::vec3 home = startsWest ? west : east;
        const glm::vec2 jitter = random.InsideUnitCircle() * 4.0f;
        // The agent moves the feet; the body stands on them.
        engine::GameObject& feet = scene.CreateObject("Walker " + std::to_string(i));
        feet.transform().SetPosition(home + glm::vec3(jitter.x, 0, jitter.y));
        AddProp(scene, "Body",
                {.shape = Shape::Capsule,
                 .position = {0, 0.85f, 0},
                 .size = {0.7f, 0.85f, 0.7f},
                 .colour = startsWest ? palette::kPrisoner : palette::kGuard,
                 .parent = &feet});
        feet.AddComponent<engine::NavAgent>(
            engine::NavAgentDef{.speed = random.Range(2.6f, 3.6f), .radius = 0.4f, .height = 1.7f});
        feet.AddComponent<NavCommuter>(CommuteDef{
            .stops = {west, east, gallery}, .spreadMetres = 3.0f, .firstStop = startsWest ? 1u : 2u});
    }
}

} // namespace sandbox
