// The cameras scene keeps its centrepiece in frame all the way round, blends included.

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sandbox/SandboxCatalog.h"

#include <gtest/gtest.h>

namespace {

TEST(CamerasScene, TheCentrepieceStaysInFrameThroughEveryBlend) {
    for (const glm::ivec2 screen : {glm::ivec2(270, 480), glm::ivec2(480, 270)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine::Engine engine;
        sandbox::RegisterSandboxScenes(engine);
        ASSERT_TRUE(engine.LoadScene(sandbox::SandboxSceneName("cameras")));
        engine::Camera::Main(engine)->SetViewportSize(screen.x, screen.y);
        const engine::GameObject* jewel = engine.activeScene().Find("Jewel");
        ASSERT_NE(jewel, nullptr);
        int blendingFrames = 0;
        // Ten seconds: every view shown and every blend between them run at least once.
        for (int frame = 0; frame < 600; ++frame) {
            engine.StepFrames(1, 1.0f / 60.0f);
            const engine::Camera* camera = engine::Camera::Main(engine);
            blendingFrames += camera->gameObject().GetComponent<engine::CameraBrain>()->isBlending() ? 1 : 0;
            // The spinning jewel on top and the foot of the plinth below it.
            for (const glm::vec3 point : {jewel->transform().position(), glm::vec3(0.0f)}) {
                const glm::vec3 seen = camera->WorldToViewportPoint(point);
                ASSERT_GT(seen.z, 0.0f) << "frame " << frame;
                ASSERT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.05f && seen.y < 0.95f)
                    << "frame " << frame << ": at " << seen.x << ", " << seen.y;
            }
        }
        EXPECT_GT(blendingFrames, 120) << "the run blends, and is checked while it does";
    }
}

} // namespace
