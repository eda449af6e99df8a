/*
 * Runs a guardian at its post against cells whose crack object is switched to Busy, which is how
 * an escape attempt looks to it. The first two tests set cell state and then read the guardian's
 * position, animator and controller while frames are stepped. The last one leaves the cells out
 * and drives the animation controller directly.
 */
#include "StaffFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using prison::ECellObjectState;

class GuardianTest : public staff_test::StaffFixture {
protected:
    static constexpr glm::vec3 kPost{4.0f, 0.0f, -8.0f};
};

TEST_F(GuardianTest, FacesAnAttemptOnItsFloorThreateningUntilItEndsThenGoesBackToItsPost) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    Guardian guardian = MakeGuardian(kPost);
    Frames(1);
    made.crack->SetState(ECellObjectState::Busy);

    float fastest = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled on each step, because the guardian may already be slowing down by the time
            // the distance condition is met.
            fastest = std::max(fastest, guardian.animator->GetFloat("MoveState"));
            return Distance(*guardian.root, made.cell->WaitPoint()) < 0.5f;
        },
        10.0));
    EXPECT_GT(fastest, 0.95f) << "full speed animates with move state 1";
    EXPECT_LE(fastest, 1.0f);
    int threats = 0;
    bool wasEnded = guardian.controller->IsThreatenEnd();
    // The condition returns false throughout, so this runs the full 4 seconds and counts changes
    // of IsThreatenEnd from false to true. Three threats of 1.2 s take 3.6 s, which leaves 0.4 s
    // for gaps between them.
    StepUntil(
        [&] {
            const bool ended = guardian.controller->IsThreatenEnd();
            threats += ended && !wasEnded ? 1 : 0;
            wasEnded = ended;
            return false;
        },
        4.0);
    EXPECT_GE(threats, 3) << "1.2 s a threat, one after another";
    EXPECT_LT(Distance(*guardian.root, made.cell->WaitPoint()), 0.5f);
    const glm::vec3 toCell = made.cell->transform().position() - guardian.root->transform().position();
    // Both vectors have unit length, so 0.95 allows the guardian to be about 18 degrees off.
    EXPECT_GT(glm::dot(guardian.root->transform().forward(), glm::normalize(toCell)), 0.95f)
        << "facing the cell";

    made.crack->SetState(ECellObjectState::NeedFixing); // the player ended the attempt
    ASSERT_TRUE(StepUntil([&] { return Distance(*guardian.root, kPost) < 0.5f; }, 10.0));
    EXPECT_EQ(made.crack->State(), ECellObjectState::NeedFixing) << "the guardian ends nothing";
    Seconds(2.0);
    EXPECT_LT(Distance(*guardian.root, kPost), 0.5f);
}

TEST_F(GuardianTest, AttemptsOnAnotherFloorOrInAnInactiveCellAreIgnored) {
    MadeCell upstairs = MakeCell("PrisonCell9", glm::vec3(0));
    upstairs.cell->FloorIndex = 1;
    MadeCell locked = MakeCell("PrisonCell2", glm::vec3(6, 0, 0));
    Guardian guardian = MakeGuardian(kPost);
    Frames(1);
    upstairs.crack->SetState(ECellObjectState::Busy);
    locked.crack->SetState(ECellObjectState::Busy);
    // Deactivated after its crack became Busy but before another frame runs, so the guardian gets
    // no step in which this attempt is in an active cell.
    locked.cell->gameObject().SetActive(false);
    Seconds(5.0);
    EXPECT_LT(Distance(*guardian.root, kPost), 0.5f);
    EXPECT_EQ(guardian.ai->FloorIndex(), 0);
}

TEST_F(GuardianTest, TheThreatEndsOnlyWhenTheClipReportsItsEnd) {
    Guardian guardian = MakeGuardian(kPost);
    Frames(1);
    EXPECT_FALSE(guardian.controller->IsThreatenEnd());
    guardian.controller->Threaten();
    Seconds(0.6);
    EXPECT_FALSE(guardian.controller->IsThreatenEnd());
    guardian.controller->Threaten(); // again before the end
    Seconds(0.4);
    // By now 1.0 s has passed since the first call, still short of the 1.2 s a threat lasts, so
    // this fails if the second call ends the running threat early.
    EXPECT_FALSE(guardian.controller->IsThreatenEnd());
    ASSERT_TRUE(StepUntil([&] { return guardian.controller->IsThreatenEnd(); }, 1.0));
    EXPECT_EQ(guardian.animator->GetFloat("MoveState"), 0.0f) << "standing still";
}

} // namespace
