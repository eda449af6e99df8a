// The showcase yard driven the way a player drives it.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"
#include "sandbox/SandboxCatalog.h"
#include "sandbox/components/CashCounter.h"
#include "sandbox/components/PlayerDriver.h"
#include "sandbox/components/ZoneProgress.h"

#include <gtest/gtest.h>

namespace {

// The guard of the showcase scene is steered through the on-screen stick, by pointer events in one
// test and by external input in the others, and its position is compared after a number of fixed
// frames. Every test gets a new engine and scene from SetUp. A push stays in force until it is
// replaced or released, so one call can drive many frames.
constexpr float kDt = 1.0f / 60.0f;

struct Showcase : ::testing::Test {
    void SetUp() override {
        sandbox::RegisterSandboxScenes(engine);
        ASSERT_TRUE(engine.LoadScene("sandbox/showcase"));
        guard = &engine.activeScene().FindObjectOfType<sandbox::PlayerDriver>()->gameObject();
        stick = engine.activeScene().FindObjectOfType<engine::Joystick>();
        ASSERT_NE(stick, nullptr);
        engine.Step(kDt);
    }
    glm::vec3 GuardAt() const { return guard->transform().position(); }

    // Declared before the engine, so it captures from the start and outlives it.
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::GameObject* guard = nullptr;
    engine::Joystick* stick = nullptr;
};

TEST_F(Showcase, ADragOnTheJoystickWalksTheGuard) {
    // The canvas is at its reference size: one unit is one pixel. The stick covers the lower part.
    auto& input = engine.System<engine::UiInputSystem>();
    const glm::vec2 press{540, 300};
    input.PushPointerDown(1, press);
    input.PushPointerMove(1, press + glm::vec2(0, 200)); // straight up the screen: away from the camera
    engine.Step(kDt);
    ASSERT_TRUE(stick->isHeld()) << "the press reached the stick, not its drawn ring";
    // Read after the step that took in the press, so only the next 30 frames, half a second, count
    // as the walk.
    const glm::vec3 start = GuardAt();
    engine.StepFrames(30, kDt);
    EXPECT_GT(GuardAt().z - start.z, 1.5f);
    EXPECT_NEAR(GuardAt().x, start.x, 0.01f);

    input.PushPointerUp(1, press + glm::vec2(0, 200));
    engine.Step(kDt);
    const glm::vec3 released = GuardAt();
    engine.StepFrames(10, kDt);
    EXPECT_NEAR(glm::distance(GuardAt(), released), 0.0f, 1e-4f);
}

TEST_F(Showcase, WallsAndBarsHoldTheGuard) {
    // North from the start runs into the middle cell's bars; west from there into the yard wall.
    struct Leg {
        const char* what;
        glm::vec2 push;
        int frames;
    };
    // The order matters: the westward leg starts where the northward one was stopped.
    const Leg legs[] = {{"north into the bars", {0, 1}, 240}, {"west into the wall", {-1, 0}, 300}};
    for (const Leg& leg : legs) {
        stick->SetExternalInput(leg.push);
        engine.StepFrames(leg.frames, kDt);
        // The push is still on during the next 30 frames, so standing still here means being
        // blocked.
        const glm::vec3 held = GuardAt();
        engine.StepFrames(30, kDt);
        EXPECT_LT(glm::distance(GuardAt(), held), 0.01f) << leg.what << ": held there";
        EXPECT_NEAR(GuardAt().y, 0.0f, 0.05f) << leg.what << ": on the ground";
    }
    EXPECT_LT(GuardAt().z, 4.6f - 0.3f) << "in front of the bars";
    EXPECT_GT(GuardAt().x, -10.0f + 0.3f) << "inside the west wall";
    EXPECT_LT(GuardAt().x, -9.0f) << "right at it";
}

TEST_F(Showcase, StandingInTheWorkZoneFillsItsRingAndPays) {
    auto* zone = engine.activeScene().FindObjectOfType<sandbox::ZoneProgress>();
    auto* till = engine.activeScene().FindObjectOfType<sandbox::CashCounter>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(till, nullptr);
    // Walk straight at the zone, then let go inside it.
    const glm::vec3 target = zone->transform().position();
    // Aims afresh each frame. The limit of 600 frames, ten seconds, turns a blocked walk into a
    // failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && !zone->isOccupied(); ++i) {
        const glm::vec3 gap = target - GuardAt();
        stick->SetExternalInput(glm::normalize(glm::vec2(gap.x, gap.z)));
        engine.Step(kDt);
    }
    ASSERT_TRUE(zone->isOccupied());
    stick->SetExternalInput({0, 0});
    engine.StepFrames(30, kDt);
    EXPECT_GT(zone->progress(), 0.2f) << "half a second into a 1.5 s fill";
    EXPECT_EQ(till->cash(), 0);
    // 120 frames, two seconds, have now passed since the stick was let go: enough for one 1.5 s
    // fill but not for a second, hence exactly one payment.
    engine.StepFrames(90, kDt);
    EXPECT_EQ(zone->completions(), 1);
    EXPECT_EQ(till->cash(), 50);
}

} // namespace
