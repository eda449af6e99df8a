#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "sandbox/components/CameraCycler.h"
#include "sandbox/components/Orbiter.h"
#include "sandbox/components/Spinner.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

namespace sandbox {
namespace {

constexpr float kHoldSeconds = 1.5f;

void AddCentrepiece(engine::Scene& scene) {
    AddProp(scene, "Plinth",
            {.shape = Shape::Cylinder,
             .position = {0, 0.4f, 0},
             .size = {2.2f, 0.8f, 2.2f},
             .colour = palette::kWallTrim});
    // The box is tilted about two axes so that it stands roughly on a corner, and the spin then
    // shows its edges from every camera.
    engine::GameObject& jewel = AddProp(scene, "Jewel",
                                        {.shape = Shape::RoundedBox,
                                         .position = {0, 1.6f, 0},
                                         .size = glm::vec3(1.1f),
                                         .eulerDegrees = {35, 0, 45},
                                         .colour = palette::kGold});
    jewel.AddComponent<Spinner>(glm::vec3(0, 1, 0), 60.0f);
    const glm::vec4 colours[] = {palette::kCoral, palette::kMint, palette::kSky};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& moon =
            AddProp(scene, "Moon " + std::to_string(i),
                    {.shape = Shape::Sphere, .size = glm::vec3(0.45f), .colour = colours[i]});
        // The moons are given no position of their own, as the orbit sets where they are. They
        // share one centre, at the jewel's height of 1.6, and one 3 second period, so the phases
        // of 0, 120 and 240 degrees keep them evenly spaced all the way round.
        moon.AddComponent<Orbiter>(OrbitDef{.centre = {0, 1.6f, 0},
                                            .radius = 1.9f,
                                            .periodSeconds = 3.0f,
                                            .phaseDegrees = 120.0f * static_cast<float>(i),
                                            .bobHeight = 0.35f});
    }
    // Markers on the floor round the plinth, so each view reads differently.
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees on a circle of radius 4: i = 2 gives a quarter turn, so that
        // marker sits at x = 0, z = 4. The height of 0.15 is half the box's 0.3, which rests it on
        // the floor.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        AddProp(scene, "Marker",
                {.shape = Shape::Box,
                 .position = {std::cos(angle) * 4.0f, 0.15f, std::sin(angle) * 4.0f},
                 .size = {0.5f, 0.3f, 0.5f},
                 .colour = i % 2 == 0 ? palette::kLilac : palette::kMint});
    }
}

} // namespace

void BuildCamerasScene(engine::Engine&, engine::Scene& scene) {
    AddCameraRig(scene);
    AddFloor(scene, {16.0f, 16.0f});
    AddCentrepiece(scene);

    // Four views a quarter of a turn apart, each higher or lower than the last, at one field of
    // view and margin so that they sit at about the same distance. The brain blends position and
    // rotation separately, which sweeps the view off a centrepiece between poses far apart in
    // angle or distance; a quarter turn between like views keeps it in frame all the way.
    struct View {
        float angleDegrees, height, margin, fieldOfView;
    };
    const View views[] = {{-90.0f, 1.2f, 1.5f, 45.0f},
                          {0.0f, 5.0f, 1.5f, 45.0f},
                          {90.0f, 2.5f, 1.5f, 45.0f},
                          {180.0f, 4.0f, 1.5f, 45.0f}};
    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    for (const View& v : views) {
        const float a = glm::radians(v.angleDegrees);
        const glm::vec3 from(std::cos(a) * 6.0f, v.height, std::sin(a) * 6.0f);
        cameras.emplace_back(
            &AddFittedView(scene, "View " + std::to_string(cameras.size() + 1), from,
                           {.centre = {0, 1.3f, 0}, .halfExtents = {2.4f, 1.3f, 2.4f}, .margin = v.margin}, 0,
                           v.fieldOfView));
    }
    scene.CreateObject("Director").AddComponent<CameraCycler>(std::move(cameras), kHoldSeconds);
}

} // namespace sandbox
