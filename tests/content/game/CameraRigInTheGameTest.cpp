// The camera rig in the real game scene: the views the guard's walk through the cell block
// selects, and the focus that locks the guard's movement, in real time. Steered only through the
// joystick's external input.

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/presentation/CameraManager.h"
#include "tests/content/game/PlayedGame.h"
#include "tests/game/presentation/ECameraPrinter.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using prison::ECamera;

class CameraRigInTheGame : public played_game::PlayedGame {
protected:
    CameraRigInTheGame() {
        rig = engine->activeScene().container().Resolve<prison::CameraManager>();
        brain = engine::Camera::Main(*engine)->gameObject().GetComponent<engine::CameraBrain>();
    }

    // The first two cells bought, then the game started again on that save.
    void BuyTheFirstTwoCells() {
        engine->prefs().SetInt("BuyingZone_3_currentCost", 0);
        engine->prefs().SetInt("BuyingZone_4_currentCost", 0);
        Stop();
        Start();
        rig = engine->activeScene().container().Resolve<prison::CameraManager>();
        brain = engine::Camera::Main(*engine)->gameObject().GetComponent<engine::CameraBrain>();
    }

    prison::CameraManager* rig = nullptr;
    engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigInTheGame, TheRigIsInTheScenesContainerAndTheBrainShowsDefaultAtStart) {
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(rig->currentCamera(), ECamera::Default);
    EXPECT_EQ(brain->activeCamera(), rig->CameraFor(ECamera::Default));
}

// G1 lies east of the left corridor (a right-side cell), G2 west of the right one.
TEST_F(CameraRigInTheGame, WalkingTheGuardThroughTheCellBlockSwitchesTheViews) {
    BuyTheFirstTwoCells();
    ASSERT_NE(rig, nullptr);
    struct Step {
        const char* name;
        std::vector<glm::vec2> path;
        ECamera view;
    };
    const std::vector<Step> steps = {
        {"up the left corridor",
         {{-4.5f, -5.6f}, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}},
         ECamera::LeftCorridor},
        {"into G1", {{-3.5f, 11.5f}}, ECamera::RightSide},
        {"back into the corridor", {{-4.6f, 11.5f}, {-6.6f, 11.5f}, {-7.5f, 11.5f}}, ECamera::LeftCorridor},
        {"out into the passage", {{-7.5f, 6.0f}}, ECamera::Default},
        {"up the right corridor", {{7.5f, 6.0f}, {7.5f, 11.5f}}, ECamera::RightCorridor},
        {"into G2", {{3.5f, 11.5f}}, ECamera::LeftSide},
        {"back into the corridor", {{4.6f, 11.5f}, {6.6f, 11.5f}, {7.5f, 11.5f}}, ECamera::RightCorridor},
        {"out into the passage", {{7.5f, 6.0f}}, ECamera::Default},
    };
    for (const Step& step : steps) {
        for (const glm::vec2& point : step.path) {
            WalkTo({point});
        }
        EXPECT_EQ(rig->currentCamera(), step.view) << step.name;
        Seconds(1.0);
        EXPECT_EQ(brain->activeCamera(), rig->CameraFor(step.view)) << step.name;
        EXPECT_FALSE(brain->isBlending()) << step.name;
    }
}

// Each focus lasts 3 s; the second, 1 s after the first, keeps the guard still until 4 s.
TEST_F(CameraRigInTheGame, TwoFocusesOneSecondApartLockTheGuardUntilTheLaterEnds) {
    ASSERT_NE(rig, nullptr);
    engine::GameObject* first = Find("MoneyKeeper_4");
    engine::GameObject* second = Find("TrashBin");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::VirtualCamera* focus = rig->_focusVC.Get();

    stick->SetExternalInput({0.0f, 1.0f});
    const glm::vec2 start = Ground();
    rig->FocusOnTarget(*first, 3.0f);
    Seconds(1.0);
    rig->FocusOnTarget(*second, 3.0f);
    Frames(1);
    EXPECT_EQ(focus->follow(), second);
    EXPECT_EQ(focus->lookAt(), second);
    EXPECT_EQ(brain->activeCamera(), focus) << "the focus shows over the view";

    Seconds(2.85); // 3.9 s after the first
    EXPECT_TRUE(rig->isFocusing());
    EXPECT_LT(glm::distance(Ground(), start), 0.01f) << "the guard moved while locked";

    Seconds(0.2);
    EXPECT_FALSE(rig->isFocusing());
    Seconds(0.5);
    EXPECT_GT(glm::distance(Ground(), start), 0.5f) << "the guard stays locked after the focus";
    Seconds(1.0);
    EXPECT_EQ(brain->activeCamera(), rig->CameraFor(ECamera::Default)) << "back on the view";
}

// The lock switches the guard's collider off, so it leaves the cell's and the corridor's volumes
// and comes back into both at the focus end, in either order; the views must not follow that.
TEST_F(CameraRigInTheGame, AFocusWhileTheGuardStandsInACellLeavesTheViewsAsTheyWere) {
    BuyTheFirstTwoCells();
    ASSERT_NE(rig, nullptr);
    WalkTo({{-4.5f, -5.6f}, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}});
    WalkTo({{-3.5f, 11.5f}});
    ASSERT_EQ(rig->currentCamera(), ECamera::RightSide);

    rig->FocusOnTarget(*Find("TrashBin"), 1.0f);
    Seconds(0.5);
    EXPECT_EQ(rig->currentCamera(), ECamera::RightSide) << "during the focus";
    Seconds(1.0);
    ASSERT_FALSE(rig->isFocusing());
    EXPECT_EQ(rig->currentCamera(), ECamera::RightSide) << "after the focus";
    EXPECT_EQ(brain->activeCamera(), rig->CameraFor(ECamera::RightSide));

    WalkTo({{-4.6f, 11.5f}, {-6.6f, 11.5f}, {-7.5f, 11.5f}});
    EXPECT_EQ(rig->currentCamera(), ECamera::LeftCorridor) << "out of the cell";
    WalkTo({{-7.5f, 6.0f}});
    EXPECT_EQ(rig->currentCamera(), ECamera::Default) << "out of the corridor";
}

TEST_F(CameraRigInTheGame, AFocusWhileTheGameIsStoppedEndsInRealTime) {
    ASSERT_NE(rig, nullptr);
    engine::GameObject* target = Find("TrashBin");
    ASSERT_NE(target, nullptr);
    engine->time().timeScale = 0.0f;
    rig->FocusOnTarget(*target, 3.0f);
    Seconds(2.9);
    EXPECT_TRUE(rig->isFocusing());
    Seconds(0.2);
    EXPECT_FALSE(rig->isFocusing());

    engine->time().timeScale = 1.0f;
    const glm::vec2 start = Ground();
    stick->SetExternalInput({0.0f, 1.0f});
    Seconds(0.5);
    EXPECT_GT(glm::distance(Ground(), start), 0.5f) << "the guard's movement came back with the focus end";
}

} // namespace
