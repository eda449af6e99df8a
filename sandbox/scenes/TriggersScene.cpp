/*
 * Shows trigger volumes and character movement side by side on one floor. In the front row a
 * patrolling figure carries a capsule through three zones, each lighting its pad while occupied.
 * Behind it, a guard on a character controller climbs a ramp to a platform with a fourth zone on
 * top. Both parts use AddZone, which pairs a trigger box with a visible pad and a lamp that
 * recolours it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RampCollider.h"
#include "sandbox/components/ControllerWalker.h"
#include "sandbox/components/TriggerLamp.h"
#include "sandbox/components/WaypointPatrol.h"
#include "sandbox/kit/CharacterKit.h"
#include "sandbox/kit/ExampleFigures.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <string>

namespace sandbox {
namespace {

// The ramp's height is also the platform's height and the level of the goal zone, so the three
// stay flush when it changes.
constexpr float kRampRise = 1.2f;
constexpr float kRampLength = 4.0f;

// A square zone: a trigger volume standing on the floor and a pad that lights while it is occupied.
void AddZone(engine::Scene& scene, const std::string& name, const glm::vec3& centre, glm::vec2 size,
             glm::vec4 lit) {
    engine::GameObject& zone = scene.CreateObject(name);
    zone.transform().SetPosition(centre);
    // The box is 2 m tall and its centre is raised by 1 m, so it stands on the zone's origin: the
    // goal zone on the platform spans y 1.2 to 3.2.
    auto& volume =
        zone.AddComponent<engine::BoxCollider>(glm::vec3(0, 1.0f, 0), glm::vec3(size.x, 2.0f, size.y));
    volume.isTrigger = true;
    engine::GameObject& pad = AddProp(scene, name + " Pad",
                                      {.shape = Shape::Box,
                                       .position = {0, 0.03f, 0},
                                       .size = {size.x, 0.06f, size.y},
                                       .colour = palette::kFloorTile,
                                       .parent = &zone,
                                       .castsShadow = false});
    // The unlit colour is the one the pad was made with, so an empty zone looks the same before
    // and after a visit.
    zone.AddComponent<TriggerLamp>(*pad.GetComponent<engine::MeshRenderer>(), lit, palette::kFloorTile);
}

// A walker crossing three zones on its way along the front row.
void AddZoneWalk(engine::Scene& scene) {
    const glm::vec4 colours[] = {palette::kMint, palette::kGold, palette::kCoral};
    // The zones are centred at x -3, 0 and 3 and are 2 m wide, leaving 1 m between them. The
    // walker's capsule is 0.6 m across, so it leaves one zone before it enters the next.
    for (int i = 0; i < 3; ++i) {
        AddZone(scene, "Zone " + std::to_string(i + 1), {-3.0f + 3.0f * static_cast<float>(i), 0.0f, -2.5f},
                {2.0f, 2.0f}, colours[i]);
    }
    engine::Animator& walker = AddCharacter(
        scene, "Walker", {.figure = PrisonerFigure(), .position = {-5.0f, 0, -2.5f}, .yawDegrees = 90});
    engine::GameObject& body = walker.gameObject();
    // The patrol moves the figure; the capsule gives it a body for the zones to detect. Centred at
    // half its height, it reaches down to the feet.
    auto& capsule = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.3f, 1.8f);
    capsule.isCharacter = true;
    // Both ends lie 2 m outside the outermost pads, so the walker clears every zone before it
    // turns.
    body.AddComponent<WaypointPatrol>(
        PatrolDef{.points = {{6.0f, 0, -2.5f}, {-6.0f, 0, -2.5f}}, .speed = 3.0f, .pauseSeconds = 0.5f});
}

// A ramp up to a platform, and a guard on a character controller walking up it and back.
void AddRampClimb(engine::Scene& scene) {
    const float rampStartZ = 0.5f;
    engine::GameObject& ramp = AddProp(scene, "Ramp",
                                       {.shape = Shape::Ramp,
                                        .position = {0, kRampRise * 0.5f, rampStartZ + kRampLength * 0.5f},
                                        .size = {2.4f, kRampRise, kRampLength},
                                        .colour = palette::kWood});
    // The collider's unit sizes scale with the prop, like its mesh.
    ramp.AddComponent<engine::RampCollider>(glm::vec3(0.0f), 1.0f, 1.0f, 1.0f);
    // The ramp covers z 0.5 to 4.5. Adding half the platform's 3 m depth centres it at z 6, so its
    // near edge meets the top of the ramp with no gap.
    const float platformZ = rampStartZ + kRampLength + 1.5f;
    AddProp(scene, "Platform",
            {.shape = Shape::Box,
             .position = {0, kRampRise * 0.5f, platformZ},
             .size = {2.4f, kRampRise, 3.0f},
             .colour = palette::kWallTrim})
        .AddComponent<engine::BoxCollider>();
    AddZone(scene, "Goal", {0, kRampRise, platformZ}, {2.0f, 2.0f}, palette::kLilac);

    engine::Animator& climber =
        AddCharacter(scene, "Climber", {.figure = GuardFigure(), .position = {0, 0, rampStartZ - 1.5f}});
    engine::GameObject& guard = climber.gameObject();
    auto& controller = guard.AddComponent<engine::CharacterController>();
    controller.radius = 0.35f;
    controller.height = 1.8f;
    controller.centre = {0, 0.9f, 0};
    // From z -1, 7 m along +Z leads to z 6, the middle of the platform and of the goal zone.
    guard.AddComponent<ControllerWalker>(
        ControllerWalkDef{.direction = {0, 0, 1}, .distance = 7.0f, .speed = 3.0f});
}

} // namespace

void BuildTriggersScene(engine::Engine&, engine::Scene& scene) {
    AddCameraFraming(scene, {7.5f, 7.5f, -9.5f},
                     {.centre = {0, 0.9f, 2.0f}, .halfExtents = {6.2f, 1.2f, 5.6f}});
    // The controller needs this collider to stand on before it reaches the ramp. The floor is
    // shifted 1 m along Z to span -6 to 8, enough to hold the platform, which ends at 7.5.
    AddFloor(scene, {16.0f, 14.0f}, {0, 0, 1.0f}).AddComponent<engine::BoxCollider>();
    AddZoneWalk(scene);
    AddRampClimb(scene);
}

} // namespace sandbox
