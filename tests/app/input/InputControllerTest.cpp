/*
 * Feeds pointer events to the engine's input system, steps frames and records what the controller
 * reports through its touched, hold and released events. The records show that the reported mouse
 * data trails the pointer by a frame: a press first reports not touching, a release still reports
 * touching, and drag distance falls one move behind.
 */
#include "app/input/InputController.h"

#include "app/core/MarlinSettings.h"
#include "engine/ui/UiInputSystem.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Values are copied out during the event, because the data arrives by reference and may differ by
// the time a test looks.
struct Seen {
    bool touching;
    glm::vec2 frameDelta;
    float distance;
    bool hasPrevious;
};

class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marlin::MarlinSettings::SetInstance(nullptr);
        controller = &Marlin::InputController::Instance();
        controller->OnMouseHoldEvent().Subscribe([this](const Marlin::IMouseData& d) {
            holds.push_back(
                {d.IsTouching(), d.FrameDragDelta(), d.SummaryDragDistance(), d.PrevMousePos().has_value()});
        });
        controller->OnMouseTouchedEvent().Subscribe([this](const Marlin::IMouseData& d) {
            touches.push_back(
                {d.IsTouching(), d.FrameDragDelta(), d.SummaryDragDistance(), d.PrevMousePos().has_value()});
        });
        controller->OnMouseReleasedEvent().Subscribe([this](const Marlin::IMouseData& d) {
            releases.push_back(
                {d.IsTouching(), d.FrameDragDelta(), d.SummaryDragDistance(), d.PrevMousePos().has_value()});
        });
    }
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    engine::UiInputSystem& input() { return engine.System<engine::UiInputSystem>(); }
    void Frame() { engine.Step(1.0f / 60.0f); }

    engine::Engine engine;
    Marlin::IInputController* controller = nullptr;
    std::vector<Seen> holds, touches, releases;
};

TEST_F(InputControllerTest, StillPressLagsOneFrameAndCarriesNoMovement) {
    input().PushPointerDown(0, {100, 100});
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FALSE(touches[0].touching);
    ASSERT_EQ(holds.size(), 3u);
    EXPECT_FALSE(holds[0].touching);
    EXPECT_TRUE(holds[1].touching);
    EXPECT_TRUE(holds[2].touching);
    for (const Seen& s : holds) {
        EXPECT_EQ(s.frameDelta, glm::vec2(0));
        EXPECT_EQ(s.distance, 0.0f);
    }
}

TEST_F(InputControllerTest, DragAccumulatesFromTheThirdHoldOnAndReleaseStartsFresh) {
    glm::vec2 p(100, 100);
    input().PushPointerDown(0, p);
    // The press at x = 100 goes into the first frame, and each move is pushed after a frame for
    // the next one to pick up.
    for (int i = 0; i < 5; ++i) {
        Frame();
        p.x += 10;
        input().PushPointerMove(0, p);
    }
    ASSERT_EQ(holds.size(), 5u);
    // Distance trails by one move: in the third frame the pointer is at x = 120, yet holds[2]
    // reports 10, then 20 and 30 follow.
    for (std::size_t i = 2; i < holds.size(); ++i) {
        EXPECT_EQ(holds[i].frameDelta, glm::vec2(10, 0)) << i;
        EXPECT_FLOAT_EQ(holds[i].distance, 10.0f * static_cast<float>(i - 1)) << i;
    }
    input().PushPointerUp(0, p);
    Frame();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_TRUE(releases[0].touching);
    // The new press is far from the release at x = 150; zero distance and no previous position
    // show that the jump is not counted as a drag.
    input().PushPointerDown(0, {0, 0});
    Frame();
    EXPECT_EQ(controller->GetMouseData().SummaryDragDistance(), 0.0f);
    EXPECT_FALSE(touches.back().hasPrevious);
}

TEST(InputControllerSetUp, AppliesTheMultiTouchSettingWithItsLogLine) {
    engine::Engine engine;
    auto settings = std::make_shared<Marlin::MarlinSettings>();
    settings->input.multitouchEnabled = false;
    // Must come before Instance, since the controller applies the setting as it is created.
    Marlin::MarlinSettings::SetInstance(settings);
    engine::LogCapture log;
    Marlin::InputController::Instance();
    EXPECT_TRUE(log.Contains("InputController wasn't created. Creating hot instance."));
    EXPECT_TRUE(log.Contains("Marlin -> InputController -> Input.multiTouchEnabled = 'False'"));
    EXPECT_FALSE(engine.System<engine::UiInputSystem>().multiTouchEnabled());
    Marlin::MarlinSettings::SetInstance(nullptr);
}

} // namespace
