#include "sandbox/components/ViewFitter.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "sandbox/kit/SceneKit.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A wide, flat composition seen from above and behind, on screens of several shapes: every corner
// of the box is in view and the fit is tight (some corner reaches the frame's edge, less the margin).
TEST(ViewFitter, FitsTheBoxOnEveryScreenShapeAndNoLooser) {
    struct Screen {
        int width, height;
    };
    const Screen screens[] = {{720, 1280}, {1000, 1000}, {1280, 720}, {2560, 600}};
    const sandbox::ViewFitDef fit{.centre = {1, 1, 2}, .halfExtents = {7, 1, 2}, .margin = 1.1f};
    for (const Screen& screen : screens) {
        engine::Engine engine;
        engine::Scene& scene = engine.activeScene();
        sandbox::CameraRig rig = sandbox::AddCameraRig(scene);
        sandbox::AddFittedView(scene, "View", {1, 8, -9}, fit);
        rig.camera->SetViewportSize(screen.width, screen.height);
        engine.StepFrames(2, 1.0f / 60.0f);

        float reach = 0; // the farthest a corner gets from the screen's centre, 0.5 = the edge
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 v = rig.camera->WorldToViewportPoint(fit.centre + sign * fit.halfExtents);
            EXPECT_GT(v.z, 0.0f);
            EXPECT_GE(v.x, 0.0f) << screen.width << "x" << screen.height;
            EXPECT_LE(v.x, 1.0f) << screen.width << "x" << screen.height;
            EXPECT_GE(v.y, 0.0f) << screen.width << "x" << screen.height;
            EXPECT_LE(v.y, 1.0f) << screen.width << "x" << screen.height;
            reach = std::max({reach, std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)});
        }
        EXPECT_GT(reach, 0.5f / fit.margin - 0.03f)
            << screen.width << "x" << screen.height << ": fits tightly";
    }
}

TEST(ViewFitter, APortraitScreenSeesTheSameSceneFromFurtherBack) {
    const sandbox::ViewFitDef fit{.centre = {0, 1, 0}, .halfExtents = {6, 1, 2}};
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    sandbox::AddCameraRig(scene);
    auto* fitter = sandbox::AddFittedView(scene, "View", {0, 6, -8}, fit)
                       .gameObject()
                       .GetComponent<sandbox::ViewFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_GT(fitter->FitDistance(50, 9.0f / 16.0f), 1.5f * fitter->FitDistance(50, 16.0f / 9.0f));
    EXPECT_LT(fitter->FitDistance(70, 1.0f), fitter->FitDistance(40, 1.0f)) << "a wider lens comes closer";
}

} // namespace
