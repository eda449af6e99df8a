#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureRig.h"
#include "sandbox/components/GestureTimer.h"
#include "sandbox/components/WaypointPatrol.h"
#include "sandbox/kit/CharacterKit.h"
#include "sandbox/kit/ExampleFigures.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

namespace sandbox {
namespace {

constexpr float kLaneSpacing = 2.5f;

float LaneX(int lane) {
    return (static_cast<float>(lane) - 2.5f) * kLaneSpacing;
}

// A strip of floor tile under each lane, so the row reads as six stations.
void AddLanes(engine::Scene& scene) {
    for (int lane = 0; lane < 6; ++lane) {
        AddProp(scene, "Lane",
                {.shape = Shape::Box,
                 .position = {LaneX(lane), 0.01f, 0.2f},
                 .size = {2.1f, 0.02f, 4.4f},
                 .colour = lane % 2 == 0 ? palette::kFloorTile : palette::kFloor,
                 .castsShadow = false});
    }
}

// Paces up and down its lane, turning at each end.
void Pace(engine::Animator& animator, float x, float speed) {
    animator.gameObject().AddComponent<WaypointPatrol>(
        PatrolDef{.points = {{x, 0, 1.6f}, {x, 0, -1.2f}}, .speed = speed, .pauseSeconds = 0.25f});
}

} // namespace

void BuildCharactersScene(engine::Engine&, engine::Scene& scene) {
    AddCameraFraming(scene, {0.0f, 4.2f, -9.5f},
                     {.centre = {0, 1.0f, 0.2f}, .halfExtents = {7.2f, 1.0f, 1.6f}});
    AddFloor(scene, {18.0f, 9.0f});
    AddLanes(scene);

    // Walking: the guard paces its lane; MoveState follows its speed.
    engine::Animator& guard =
        AddCharacter(scene, "Guard", {.figure = GuardFigure(), .position = {LaneX(0), 0, -1.2f}});
    Pace(guard, LaneX(0), 2.0f);

    // Carrying: the porter paces with a stack of parcels on the carry anchor.
    engine::Animator& porter =
        AddCharacter(scene, "Porter", {.figure = PorterFigure(), .position = {LaneX(1), 0, 1.6f}});
    porter.SetBool("Carrying", true);
    Pace(porter, LaneX(1), 1.4f);
    if (engine::GameObject* anchor = porter.gameObject().GetComponent<engine::FigureRig>()->carryAnchor()) {
        const glm::vec4 colours[] = {palette::kWood, palette::kGold, palette::kWood};
        for (int i = 0; i < 3; ++i) {
            AddProp(scene, "Parcel",
                    {.shape = Shape::RoundedBox,
                     .position = {0, 0.13f + 0.24f * static_cast<float>(i), 0.18f},
                     .size = {0.42f, 0.22f, 0.32f},
                     .colour = colours[i],
                     .parent = anchor});
        }
    }

    // Sleeping: the prisoner lies on a bunk (the pose lays the figure along its Z, head at -Z).
    const float bunkTop = 0.45f;
    AddProp(scene, "Bunk",
            {.shape = Shape::Box,
             .position = {LaneX(2), bunkTop * 0.5f, 0.1f},
             .size = {0.9f, bunkTop, 2.1f},
             .colour = palette::kWood});
    engine::Animator& sleeper =
        AddCharacter(scene, "Prisoner", {.figure = PrisonerFigure(), .position = {LaneX(2), bunkTop, 0.1f}});
    sleeper.SetBool("Sleeping", true);

    // Working: the helper hammers at a bench, facing the camera across it.
    AddProp(scene, "Bench",
            {.shape = Shape::Box,
             .position = {LaneX(3), 0.4f, 0.15f},
             .size = {1.2f, 0.8f, 0.6f},
             .colour = palette::kWallTrim});
    engine::Animator& helper = AddCharacter(
        scene, "Helper", {.figure = HelperFigure(), .position = {LaneX(3), 0, 0.9f}, .yawDegrees = 180});
    helper.SetBool("Interacting", true);

    // Gestures on timers: the escort threatens, then points; the worker cries.
    engine::Animator& escort = AddCharacter(
        scene, "Escort", {.figure = EscortFigure(), .position = {LaneX(4), 0, 0.2f}, .yawDegrees = 180});
    escort.gameObject().AddComponent<GestureTimer>(std::vector<std::string>{"Threaten", "Pointing"}, 1.3f,
                                                   0.3f);
    engine::Animator& worker = AddCharacter(
        scene, "Worker", {.figure = WorkerFigure(), .position = {LaneX(5), 0, 0.2f}, .yawDegrees = 180});
    worker.gameObject().AddComponent<GestureTimer>(std::vector<std::string>{"Crying"}, 2.8f, 0.5f);
}

} // namespace sandbox
