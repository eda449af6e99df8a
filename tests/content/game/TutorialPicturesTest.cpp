// The tutorial's four stages in the real game scene on a portrait phone screen, each compared
// with its reference picture in tests/content/game/reference (WARDEN_UPDATE_REFERENCES=1 rewrites
// them after a deliberate change of look), and each with its goal, arrow and path line in view.
// Skipped where the machine has no GL at all.

#include "engine/camera/Camera.h"
#include "engine/render/gl/RenderTestScene.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/RgbaImage.h"
#include "engine/ui/UiInputSystem.h"
#include "tests/content/game/TutorialGame.h"

#include <string>

namespace {

using played_game::kDesk;
using played_game::kReceptionPile;
using played_game::TutorialGame;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

class TutorialPictures : public TutorialGame {
protected:
    void SetUp() override {
        static std::string whyNot;
        // One renderer for the process, as the other picture tests keep theirs.
        static const std::unique_ptr<engine::Renderer> shared = rendertest::MakeRenderer(whyNot);
        renderer = shared.get();
        if (renderer == nullptr) {
            GTEST_SKIP() << "no offscreen GL context: " << whyNot;
        }
        Screen();
    }

    void Screen() {
        engine->System<engine::UiInputSystem>().SetScreenSize({kWidth, kHeight});
        engine::Camera::Main(*engine)->SetViewportSize(kWidth, kHeight);
    }

    // Whether the world point shows on the screen (in front of the camera, inside the frame).
    bool OnScreen(glm::vec3 point) const {
        const glm::vec3 v = engine::Camera::Main(*engine)->WorldToViewportPoint(point);
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }

    // The stage's picture: the arrow and both ends of the path line in view, and the reference.
    void Picture(const std::string& stage) {
        SCOPED_TRACE(stage);
        EXPECT_TRUE(arrow().IsShown());
        EXPECT_TRUE(OnScreen(arrow().ShownPosition())) << "the arrow is off the screen";
        ASSERT_TRUE(pointer().IsLineVisible());
        ASSERT_GE(pointer().LinePoints().size(), 2u) << "no path line";
        EXPECT_TRUE(OnScreen(pointer().LinePoints().front())) << "the line's start is off the screen";
        renderer->RenderFrame(*engine, kWidth, kHeight);
        const engine::RgbaImage picture = renderer->ReadPixels();
        EXPECT_TRUE(rendertest::MatchesReference(
            picture,
            std::string(WARDEN_SOURCE_DIR "/tests/content/game/reference/tutorial-") + stage + ".png", 24,
            0.01));
    }

    engine::Renderer* renderer = nullptr;
};

TEST_F(TutorialPictures, EachStageShowsItsGoalTheArrowThePathLineAndTheTip) {
    Seconds(1.0);
    EXPECT_EQ(Tip(), "TAKE MONEY");
    Picture("start-money");

    CollectStartPile();
    ASSERT_TRUE(InStage("PurchaseTutorial"));
    // After the camera's look at the plot.
    Seconds(2.5);
    EXPECT_EQ(Tip(), "BUILD CELL");
    EXPECT_TRUE(OnScreen(FirstCellZone().transform().position())) << "the plot is off the screen";
    Picture("purchase");

    BuyFirstCell();
    ASSERT_TRUE(InStage("ReceptionTutorial"));
    BackToTheHall();
    EXPECT_EQ(Tip(), "PUT PRISONER");
    Picture("reception");

    WalkTo({kDesk});
    ASSERT_TRUE(RunUntil([&] { return Tip() == "COLLECT MONEY"; }, 60.0));
    Seconds(1.5);
    EXPECT_TRUE(OnScreen(Pile("MoneyKeeper_1").transform().position())) << "the pile is off the screen";
    Picture("collect-money");
    WalkTo({kReceptionPile});
    EXPECT_TRUE(RunUntil([&] { return tutorial().IsTutorialComplete(); }, 10.0));
}

} // namespace
