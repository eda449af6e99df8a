/*
 * Fills one floor with small self-running demonstrations: a patrolling rover with a gate, blinking
 * lamps, a stage of tweened props and a turntable. The builders only place objects and attach
 * components; all motion afterwards comes from those components. Where one thing reacts to or
 * animates another, the target is created first and passed in by reference or pointer. Moving
 * groups hang from an empty pivot, so their parts keep positions relative to it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "sandbox/components/ColourBlinker.h"
#include "sandbox/components/ProximityGate.h"
#include "sandbox/components/Spinner.h"
#include "sandbox/components/TweenPlayground.h"
#include "sandbox/components/WaypointPatrol.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

namespace sandbox {
namespace {

// A rover patrols a loop; a gate on its way lifts when it comes near and drops behind it.
void AddPatrolAndGate(engine::Scene& scene) {
    // Half the body's height of 0.7, so the body rests on the floor. The waypoints use the same y,
    // which keeps the rover level as it moves.
    const float y = 0.35f;
    // The patrol moves the rover's pivot; the body and its light ride on it. It starts by the gate.
    engine::GameObject& rover = scene.CreateObject("Rover");
    rover.transform().SetPosition({-0.5f, y, 2.0f});
    AddProp(
        scene, "Rover Body",
        {.shape = Shape::RoundedBox, .size = {0.9f, 0.7f, 1.2f}, .colour = palette::kMint, .parent = &rover});
    AddProp(scene, "Rover Light",
            {.shape = Shape::Sphere,
             .position = {0, 0.45f, 0.3f},
             .size = glm::vec3(0.3f),
             .colour = palette::kGold,
             .parent = &rover});
    // The start position equals the last waypoint, so the first leg runs along z = 2 straight
    // through the gate. The loop's sides are all 4 long: 16 metres at speed 3 take about 5.3
    // seconds, and four pauses of 0.3 bring a lap to about 6.5.
    rover.AddComponent<WaypointPatrol>(
        PatrolDef{.points = {{-4.5f, y, 2.0f}, {-4.5f, y, -2.0f}, {-0.5f, y, -2.0f}, {-0.5f, y, 2.0f}},
                  .speed = 3.0f,
                  .pauseSeconds = 0.3f});

    // The gate stands across the loop's far side: two posts and a bar that lifts.
    const glm::vec3 gateCentre(-2.5f, 0.0f, 2.0f);
    // The posts stand at z = 1.1 and 2.9, either side of the rover's line at z = 2. Their inner
    // faces leave a gap of 1.55, and the bar's length of 1.6 just closes it.
    for (const float dz : {-0.9f, 0.9f}) {
        AddProp(scene, "Gate Post",
                {.shape = Shape::Box,
                 .position = gateCentre + glm::vec3(0, 0.75f, dz),
                 .size = {0.25f, 1.5f, 0.25f},
                 .colour = palette::kWallTrim});
    }
    engine::GameObject& bar = AddProp(scene, "Gate Bar",
                                      {.shape = Shape::Box,
                                       .position = gateCentre + glm::vec3(0, 0.55f, 0),
                                       .size = {0.15f, 0.15f, 1.6f},
                                       .colour = palette::kCoral});
    // The distance has to suit the patrol. The rover's corners on this side are 2.0 from the gate,
    // beyond 1.8, so the bar can be down while the rover waits at either one and lifts only during
    // the crossing. When down, the bar lies about 0.55 above the floor, inside the body's 0.7
    // height, so it would cut through a rover it did not lift for.
    bar.AddComponent<ProximityGate>(rover, 1.8f, 0.9f);
}

// Lamps on posts, each switching colour on its own beat.
void AddBlinkingLamps(engine::Scene& scene) {
    const glm::vec4 colours[] = {palette::kCoral, palette::kSky, palette::kLilac};
    const float intervals[] = {0.35f, 0.5f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        // The lamps stand at x = 2.0, 3.6 and 5.2. Each globe's underside is at 1.175, slightly
        // below the post's top of 1.2, so no gap shows between them.
        const glm::vec3 base(2.0f + 1.6f * static_cast<float>(i), 0.0f, 3.5f);
        AddProp(scene, "Lamp Post",
                {.shape = Shape::Cylinder,
                 .position = base + glm::vec3(0, 0.6f, 0),
                 .size = {0.18f, 1.2f, 0.18f},
                 .colour = palette::kWallTrim});
        engine::GameObject& lamp = AddProp(scene, "Lamp",
                                           {.shape = Shape::Sphere,
                                            .position = base + glm::vec3(0, 1.45f, 0),
                                            .size = glm::vec3(0.55f),
                                            .colour = palette::kWhite});
        // The globe is created white to match the first of its two colours. With intervals of
        // 0.35, 0.5 and 0.7 seconds the three beats drift apart and fall together again every 3.5
        // seconds, after 10, 7 and 5 switches.
        lamp.AddComponent<ColourBlinker>(palette::kWhite, colours[i], intervals[i]);
    }
}

// The tween corner, at the back right: a bouncing ball, a spinning top, a breathing pillar and a
// crate running a sequence.
void AddTweenCorner(engine::Scene& scene) {
    // Everything on the stage is placed relative to this point, so the whole corner moves by
    // changing it alone. The stage's top is at 0.1, which the props' heights allow for: the ball
    // has a radius of 0.35 and so sits at 0.45.
    const glm::vec3 corner(2.0f, 0.0f, 0.0f);
    AddProp(scene, "Tween Stage",
            {.shape = Shape::Box,
             .position = corner + glm::vec3(2.0f, 0.05f, -0.5f),
             .size = {5.5f, 0.1f, 4.0f},
             .colour = palette::kFloorTile,
             .castsShadow = false});
    // A set of plain pointers to objects that live in the scene. All four are filled in before the
    // struct is handed to the playground at the end.
    TweenProps props;
    props.ball = &AddProp(scene, "Bouncing Ball",
                          {.shape = Shape::Sphere,
                           .position = corner + glm::vec3(0.0f, 0.45f, -1.5f),
                           .size = glm::vec3(0.7f),
                           .colour = palette::kCoral});
    props.top = &AddProp(scene, "Spinning Top",
                         {.shape = Shape::RoundedBox,
                          .position = corner + glm::vec3(1.5f, 0.5f, -1.5f),
                          .size = {0.8f, 0.8f, 0.8f},
                          .colour = palette::kSky});
    props.pillar = &AddProp(scene, "Breathing Pillar",
                            {.shape = Shape::Cylinder,
                             .position = corner + glm::vec3(3.0f, 0.6f, -1.5f),
                             .size = {0.6f, 1.0f, 0.6f},
                             .colour = palette::kLilac});
    props.crate = &AddProp(scene, "Sequence Crate",
                           {.shape = Shape::RoundedBox,
                            .position = corner + glm::vec3(4.3f, 0.35f, -2.0f),
                            .size = glm::vec3(0.6f),
                            .colour = palette::kGold});
    scene.CreateObject("Tweens").AddComponent<TweenPlayground>(props);
}

} // namespace

void BuildRoutinesScene(engine::Engine&, engine::Scene& scene) {
    // The framed box is fitted to the outermost props: its left edge, 0.2 - 6.9 = -6.7, meets the
    // rim of the turntable's disc at -5.4 - 1.3. Moving the turntable outwards means widening this
    // too.
    AddCameraFraming(scene, {0.5f, 8.5f, -10.0f},
                     {.centre = {0.2f, 0.8f, -0.4f}, .halfExtents = {6.9f, 1.0f, 4.8f}});
    AddFloor(scene, {16.0f, 12.0f});
    AddPatrolAndGate(scene);
    AddBlinkingLamps(scene);
    AddTweenCorner(scene);

    // A turntable so the scene never stands still: the pivot turns, the props ride on it.
    engine::GameObject& turntable = scene.CreateObject("Turntable");
    turntable.transform().SetPosition({-5.4f, 0.0f, -3.8f});
    // At 45 degrees a second the pivot takes 8 seconds for a full turn. The props' positions below
    // are offsets from it, and the crate and ball both rest on the disc's top at 0.2.
    turntable.AddComponent<Spinner>(glm::vec3(0, 1, 0), 45.0f);
    AddProp(scene, "Disc",
            {.shape = Shape::Cylinder,
             .position = {0, 0.1f, 0},
             .size = {2.6f, 0.2f, 2.6f},
             .colour = palette::kWood,
             .parent = &turntable});
    AddProp(scene, "Crate",
            {.shape = Shape::RoundedBox,
             .position = {0.6f, 0.45f, 0},
             .size = glm::vec3(0.5f),
             .colour = palette::kGold,
             .parent = &turntable});
    AddProp(scene, "Ball",
            {.shape = Shape::Sphere,
             .position = {-0.6f, 0.45f, 0.3f},
             .size = glm::vec3(0.5f),
             .colour = palette::kCoral,
             .parent = &turntable});
}

} // namespace sandbox
