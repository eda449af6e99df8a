// A virtual camera's framing follows the screen's shape: on a portrait screen the guard's width
// of prison (34 degrees across) fits whatever the height, on a landscape one 40 degrees fit from
// bottom to top; each shape aims at its own point beside the target.

#include "game/presentation/CameraFraming.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

TEST(CameraFramingTest, TheLensAndTheAimFollowTheScreensShapeFrameByFrame) {
    engine::Engine engine;
    engine::GameObject& mainObject = engine.activeScene().CreateObject("Main Camera");
    auto& camera = mainObject.AddComponent<engine::Camera>();
    auto& brain = mainObject.AddComponent<engine::CameraBrain>();
    engine::GameObject& target = engine.activeScene().CreateObject("Guard");
    auto& view = engine.activeScene().CreateObject("View").AddComponent<engine::VirtualCamera>();
    view.SetFollow(&target);
    view.SetLookAt(&target);
    view.followOffset().offset = {0, 15, -12.5f};
    auto& framing = view.gameObject().AddComponent<prison::CameraFraming>(view);
    framing.portraitLookAtOffset = {0, 0, 4};
    framing.landscapeLookAtOffset = {0, 0, 3};

    struct Screen {
        const char* name;
        int width, height;
        bool portrait;
    };
    const Screen screens[] = {
        {"phone 9:16", 540, 960, true},
        {"tall phone 9:19.5", 540, 1170, true},
        {"landscape 16:9", 960, 540, false},
        {"square", 800, 800, false},
        {"portrait again after a resize", 600, 800, true},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        camera.SetViewportSize(s.width, s.height);
        engine.Step(1.0f / 60.0f);
        brain.ManualUpdate(1.0f / 60.0f);

        const glm::vec3 aim = s.portrait ? glm::vec3(0, 0, 4) : glm::vec3(0, 0, 3);
        const glm::vec3 centre = camera.WorldToViewportPoint(target.transform().position() + aim);
        EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
        EXPECT_NEAR(centre.y, 0.5f, 1e-3f);

        // A point on the view's axis turned by half the held angle lands on the screen's edge.
        const glm::vec3 eye = mainObject.transform().position();
        const glm::vec3 forward = mainObject.transform().forward();
        const glm::vec3 right = mainObject.transform().right();
        const glm::vec3 up = mainObject.transform().up();
        const float half = glm::radians(s.portrait ? 17.0f : 20.0f);
        const glm::vec3 side = s.portrait ? right : up;
        const glm::vec3 edge =
            camera.WorldToViewportPoint(eye + 10.0f * (forward * std::cos(half) + side * std::sin(half)));
        EXPECT_NEAR(s.portrait ? edge.x : edge.y, 1.0f, 1e-3f);
    }
}

} // namespace
