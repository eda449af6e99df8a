/*
 * Steps a TutorialArrow through Show and Hide at a fixed frame length and reads the transforms it
 * animates. The root object carries the position and the scale of popping in and shrinking, while
 * the child carries the bob and the turn. Timing matters throughout, as each check relies on how
 * many seconds were stepped since the last call.
 */
#include "game/tutorial/TutorialArrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

class TutorialArrowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TutorialArrowTest() {
        auto& object = engine.activeScene().CreateObject("TutorialArrow");
        child = &engine.activeScene().CreateObject("Arrow", &object);
        arrow = &object.AddComponent<prison::TutorialArrow>();
        // The child is wired up before the object is switched off, and the object starts inactive
        // so that Show has to activate it.
        arrow->_arrow = child;
        object.SetActive(false);
    }

    // The highest local bob of the child over `seconds`.
    float HighestBob(double seconds) {
        float highest = 0.0f;
        // The division is cut to whole frames. As a float, 1/60 is slightly too large, so 1.0 s
        // gives 59 frames, not 60.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            engine.StepFrames(1, kFrame);
            highest = std::max(highest, child->transform().localPosition().y);
        }
        return highest;
    }

    engine::Engine engine;
    engine::GameObject* child = nullptr;
    prison::TutorialArrow* arrow = nullptr;
};

TEST_F(TutorialArrowTest, ShowPlacesPopsInBobsHalfAMetreAndTurnsOnceEveryTwoSeconds) {
    arrow->Show({3, 2, -5});
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_EQ(arrow->transform().position(), glm::vec3(3, 2, -5));
    EXPECT_EQ(arrow->transform().localScale(), glm::vec3(0.0f));
    // This also moves time on by about a second, which the scale and half-turn checks below depend
    // on.
    const float highest = HighestBob(1.0);
    EXPECT_NEAR(highest, 0.5f, 0.02f);
    EXPECT_NEAR(arrow->transform().localScale().x, 1.0f, 1e-3f);
    // After one second, half a turn: facing back.
    const glm::vec3 facing = child->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::length(facing - glm::vec3(0, 0, -1)), 0.1f);
    engine.StepSeconds(0.5, kFrame);
    // After 1.5 s the turn is 270 degrees, which takes +z to -x. At 3 degrees a frame, the 0.1
    // tolerance allows for the frame lost in HighestBob.
    const glm::vec3 quarterOn = child->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::length(quarterOn - glm::vec3(-1, 0, 0)), 0.1f);
}

TEST_F(TutorialArrowTest, ShowingTwiceRestartsTheBobFromTheBottomAndNeverHigher) {
    arrow->Show({0, 2, 0});
    engine.StepSeconds(0.3, kFrame);
    ASSERT_GT(child->transform().localPosition().y, 0.3f);
    arrow->Show({0, 2, 0});
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0.0f));
    // The limit lies just above the half-metre bob, so a second bob stacked on the first would
    // break it.
    EXPECT_LT(HighestBob(3.0), 0.51f);
}

TEST_F(TutorialArrowTest, HideShrinksAndDeactivatesAfterHalfASecondAndAShowInBetweenWins) {
    arrow->Show({0, 2, 0});
    engine.StepSeconds(1.0, kFrame);
    arrow->Hide();
    EXPECT_FALSE(arrow->IsShown());
    // Half of the half-second shrink has run, so the object must still be active.
    engine.StepSeconds(0.25, kFrame);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    // A Show before the shrink ends: the shrink never deactivates it.
    arrow->Show({1, 2, 1});
    // Long enough for the interrupted shrink to have reached its end if it were still running.
    engine.StepSeconds(1.0, kFrame);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_NEAR(arrow->transform().localScale().x, 1.0f, 1e-3f);
    arrow->Hide();
    // Three frames more than the half second, to leave room for rounding. The shown position
    // outlives the hiding.
    engine.StepSeconds(0.55, kFrame);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_EQ(arrow->ShownPosition(), glm::vec3(1, 2, 1));
}

} // namespace
