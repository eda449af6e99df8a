/*
 * Checks the routine that fills a prisoner's term: how a random draw becomes an action, when the
 * term ends, and how need trips and escape attempts leave the bed and return to it. The draw is
 * tested as a plain table without a scene. The other tests call Tune, then Jail, then let frames
 * run, with bedArrivals telling when a trip is over. Where only need trips are wanted, the window
 * and the crack are made Busy first, which takes them out of the choice.
 */
#include "PrisonerFixture.h"

#include <vector>

namespace prisoner_test {
namespace {

using Action = prison::PrisonerStateNew::EAction;
using prison::ECellObjectState;

TEST(PrisonerStateNewPick, TheDrawPicksAWindowACrackOrANeedTrip) {
    struct Case {
        float r;
        bool window;
        bool crack;
        int level;
        Action expected;
    };
    // A draw of 0.1 or more is a need trip, as 0.0999 and 0.1 show from either side. Below that
    // the crack can be chosen at levels 0 and 1, and for the low draws, such as 0.03 and 0.049, an
    // intact window goes first at any level. When neither is available the draw falls back to a
    // need trip.
    const std::vector<Case> cases = {
        {0.03f, true, true, 0, Action::Window},
        {0.03f, false, true, 0, Action::Crack},        // the window is broken: the crack instead
        {0.03f, false, true, 2, Action::InteractZone}, // no crack attempts from level 2
        {0.03f, false, true, 1, Action::Crack},
        {0.07f, true, false, 0, Action::InteractZone}, // 0.07 never starts a window attempt
        {0.07f, true, true, 0, Action::Crack},
        {0.0999f, false, true, 1, Action::Crack},
        {0.1f, true, true, 0, Action::InteractZone},
        {0.049f, true, false, 5, Action::Window}, // windows at every level
        {0.6f, true, true, 0, Action::InteractZone},
        {0.0f, false, false, 0, Action::InteractZone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prison::PrisonerStateNew::PickAction(c.r, c.window, c.crack, c.level), c.expected)
            << "r " << c.r << " window " << c.window << " crack " << c.crack << " level " << c.level;
    }
}

class PrisonerStateNewTest : public PrisonerFixture {
protected:
    void SetUp() override {
        cell = MakeCell("PrisonCell1", glm::vec3(0));
        Frames(1);
    }

    // Equal delays take the chance out of the waiting: with 0.5 and 0.5 the next action comes half
    // a second after the last. Call it before Jail, so the prisoner arrives under these settings.
    void Tune(float term, float minDelay, float maxDelay) {
        prison::LevelSettings settings;
        settings.SecondsTermImprisonment = term;
        settings.MinActionDelay = minDelay;
        settings.MaxActionDelay = maxDelay;
        settings.CellLevelRewardPerPrisoner = {40, 110, 240};
        prisonInfo->SetLevelSettings(std::make_shared<const prison::LevelSettings>(settings));
    }

    MadePrisoner Jail(const std::string& name) {
        MadePrisoner p = MakePrisoner(name, glm::vec3(8, 0, 0));
        p.ai->IsInCustody = true;
        // Subscribed before the cell takes the prisoner, so the first arrival counts and
        // bedArrivals is 1 when Jail returns for the first prisoner.
        p.ai->OnMoveToCellEvent.Subscribe([this](prison::PrisonerAI&) { ++bedArrivals; });
        cell.cell->TryTakePrisoner(*p.ai);
        EXPECT_TRUE(StepUntil([&] { return p.ai->CurrentCell() != nullptr; }, 10.0));
        return p;
    }

    MadeCell cell;
    // Shared by all prisoners a test jails, so with more than one it doesn't tell whose arrival it
    // was.
    int bedArrivals = 0;
};

TEST_F(PrisonerStateNewTest, TheTermIsOnlyCheckedInBedAndEndsAfterItsLength) {
    struct Case {
        double backAfter;
        bool leaves;
    };
    Tune(10.0f, 5.0f, 15.0f);
    for (const Case& c : {Case{9.0, false}, Case{11.0, true}}) {
        SCOPED_TRACE(c.backAfter);
        MadePrisoner p = Jail("Prisoner " + std::to_string(c.backAfter));
        const float start = p.state->StartTermTime();
        EXPECT_NEAR(start, static_cast<float>(engine.time().time), 0.05f);
        // The 0.02 s make up for frames already passed since the term began. The checks fall at
        // about 8.98 s and 10.98 s, on either side of the 10 s term.
        Seconds(c.backAfter - 0.02);
        // Stands for a return to bed, the moment at which the term is looked at. The second
        // prisoner is almost a second past its term here and leaves only through this call.
        p.state->ChangeAction();
        EXPECT_EQ(p.ai->IsLeaving(), c.leaves);
        EXPECT_FLOAT_EQ(p.state->StartTermTime(), start) << "a return does not start a new term";
        if (c.leaves) {
            EXPECT_FALSE(p.ai->IsInCustody);
        }
    }
}

TEST_F(PrisonerStateNewTest, ANeedTripQueuesUntilServedThenWalksBackToBed) {
    Tune(1000.0f, 0.5f, 0.5f);
    // With both objects Busy no draw can start an escape attempt, so the next action is sure to be
    // a need trip.
    cell.window->SetState(ECellObjectState::Busy);
    cell.crack->SetState(ECellObjectState::Busy);
    prison::KitchenInteractZone& kitchen = MakeKitchen("Kitchen", glm::vec3(8, 0, 4), 2);
    MadePrisoner p = Jail("Prisoner 0");
    ASSERT_EQ(bedArrivals, 1);
    ASSERT_TRUE(StepUntil([&] { return kitchen.PrisonerCount == 1; }, 2.0)) << "a need trip after the delay";
    ASSERT_TRUE(StepUntil([&] { return bedArrivals == 2; }, 20.0)) << "served and back in bed";
    EXPECT_FALSE(p.state->ActionCompleted) << "the routine clears the mark it saw";
    EXPECT_EQ(kitchen.PrisonerCount, 0);
    EXPECT_FALSE(p.ai->agent()->enabled());
    EXPECT_TRUE(Param(p, "Sleeping"));
    ASSERT_TRUE(StepUntil([&] { return kitchen.PrisonerCount == 1; }, 2.0)) << "and the next action follows";
}

TEST_F(PrisonerStateNewTest, APrisonerFacingAFullNeedZoneTriesAgainEverySecond) {
    Tune(1000.0f, 0.5f, 0.5f);
    cell.window->SetState(ECellObjectState::Busy);
    cell.crack->SetState(ECellObjectState::Busy);
    prison::KitchenInteractZone& kitchen = MakeKitchen("Kitchen", glm::vec3(8, 0, 4), 1);
    // Fills the only place by hand, as if another prisoner held it.
    kitchen.PrisonerCount = 1;
    MadePrisoner p = Jail("Prisoner 0");
    Seconds(3.0);
    EXPECT_EQ(kitchen.PrisonerCount, 1);
    EXPECT_FALSE(p.ai->agent()->enabled()) << "still in bed";
    kitchen.PrisonerCount = 0;
    // One try comes each second, so 1.05 s is enough wherever in that second the place became
    // free.
    Seconds(1.05);
    EXPECT_EQ(kitchen.PrisonerCount, 1) << "the place was taken within a second";
    // The place is taken before the prisoner gets up, so the agent is given a little longer to be
    // switched on.
    Seconds(0.6);
    EXPECT_TRUE(p.ai->agent()->enabled()) << "up and walking";
}

TEST_F(PrisonerStateNewTest, AnEscapeAttemptLastsUntilThePlayerComesAndThenBreaksTheObject) {
    Tune(1000.0f, 0.2f, 0.2f);
    MakeKitchen("Kitchen", glm::vec3(8, 0, 4), 4);
    MadePrisoner p = Jail("Prisoner 0");
    prison::CellObjectBase* target = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The draw decides between window and crack, so the condition also remembers which one
            // became Busy for the checks below.
            for (prison::CellObjectBase* object : {static_cast<prison::CellObjectBase*>(cell.window),
                                                   static_cast<prison::CellObjectBase*>(cell.crack)}) {
                if (object->State() == ECellObjectState::Busy) {
                    target = object;
                }
            }
            return target != nullptr;
        },
        600.0))
        << "one attempt in ten actions";
    // Need trips may have come before the attempt, so the count is taken now and compared with one
    // more at the end.
    const int arrivalsBefore = bedArrivals;
    ASSERT_TRUE(StepUntil([&] { return Param(p, "Broke"); }, 10.0))
        << "it walks to the object and breaks at it";
    EXPECT_FALSE(Param(p, "Handcuffs"));
    EXPECT_LT(glm::distance(p.ai->transform().position(), target->transform().position()), 0.6f);

    Place(glm::vec3(10, 0, 0), false);
    Seconds(3.0);
    EXPECT_EQ(target->State(), ECellObjectState::Busy) << "nothing happens while the player is outside";
    EXPECT_TRUE(Param(p, "Broke"));

    Place(cell.cell->transform().position() + glm::vec3(1, 0, 1), false);
    ASSERT_TRUE(cell.cell->PlayerInRoom());
    // The checks at 0.4 s and 0.55 s enclose the half second the object holds after the player
    // enters: still Busy at the first, broken at the second.
    Seconds(0.4);
    EXPECT_EQ(target->State(), ECellObjectState::Busy);
    Seconds(0.15);
    EXPECT_EQ(target->State(), ECellObjectState::NeedFixing) << "0.5 s after the player came in";
    EXPECT_FALSE(Param(p, "Broke"));
    EXPECT_TRUE(Param(p, "Handcuffs"));
    EXPECT_EQ(cell.cell->State(), prison::ECellState::Dirty);
    ASSERT_TRUE(StepUntil([&] { return bedArrivals == arrivalsBefore + 1; }, 10.0)) << "back to bed";
}

} // namespace
} // namespace prisoner_test
