/*
 * Checks how a cell's window and crack break and get repaired, and how the cell's own state
 * follows. Each test starts from one fresh, whole cell. Most break an object with SetState, then
 * have it repaired either by standing the player in its zone or by StartBotInteract, and let time
 * pass in frames of 0.02 s. A repair by the player takes one second, so the waits end a few frames
 * past or well short of the expected end, and progress on the way is compared with a tolerance.
 */
#include "CellFixture.h"
#include "game/cells/CellObjectBrokenLook.h"
#include "game/presentation/InteractView.h"

namespace {

using cell_test::CellFixture;
using prison::ECellObjectState;
using prison::ECellState;

class CellObjectTest : public CellFixture {
protected:
    // The window and the crack start out Repaired and the cell Free; one frame passes before the
    // test breaks anything.
    CellObjectTest() {
        made = MakeCell("PrisonCell1", glm::vec3(0));
        Frames(1);
    }

    float Fill(const prison::CellObjectBase& object) const {
        return object.RepairView()->FillImage()->fillAmount();
    }

    MadeCell made;
};

TEST_F(CellObjectTest, BreakingAWindowHidesItsPartsShowsTheEmptyWidgetAndMakesTheCellDirty) {
    prison::CellObject_Window& window = *made.window;
    ASSERT_NE(window.RepairView(), nullptr);
    EXPECT_FALSE(window.RepairView()->gameObject().activeSelf());
    EXPECT_EQ(made.cell->State(), ECellState::Free);

    // Busy alone neither hides the parts nor makes the cell dirty; that takes NeedFixing.
    window.SetState(ECellObjectState::Busy);
    EXPECT_EQ(made.cell->State(), ECellState::Free);
    EXPECT_FLOAT_EQ(Scale(window._objects[0].Get()), 1.0f);

    window.SetState(ECellObjectState::NeedFixing);
    for (const auto& part : window._objects) {
        EXPECT_FLOAT_EQ(Scale(part.Get()), 0.0f);
    }
    EXPECT_TRUE(window._showParticle->isPlaying());
    EXPECT_TRUE(window.RepairView()->gameObject().activeSelf());
    EXPECT_TRUE(window.RepairView()->IsActive());
    EXPECT_FLOAT_EQ(Fill(window), 0.0f);
    EXPECT_FLOAT_EQ(window.CleanProgress(), 0.0f);
    EXPECT_EQ(made.cell->State(), ECellState::Dirty);
    // 1 is the saved value of Dirty; -1 would come back if nothing had been saved.
    EXPECT_EQ(engine.prefs().GetInt("PrisonCell1_savedState", -1), 1);
}

TEST_F(CellObjectTest, APlayerRepairPausedHalfWayKeepsItsProgressAndTheCellTurnsFreeWhenDone) {
    prison::CellObject_Window& window = *made.window;
    window.SetState(ECellObjectState::NeedFixing);
    StandAt(window);
    // Half of a one-second repair; the tolerance of 0.05 allows for two frames of 0.02 s.
    Seconds(0.5);
    EXPECT_NEAR(window.CleanProgress(), 0.5f, 0.05f);
    EXPECT_NEAR(Scale(window._objects[1].Get()), window.CleanProgress(), 1e-6f);
    EXPECT_EQ(player->InteractingCellObject(), &window);
    EXPECT_NEAR(Fill(window), window.CleanProgress(), 1e-6f);

    Leave();
    EXPECT_EQ(player->InteractingCellObject(), nullptr);
    const float kept = window.CleanProgress();
    // A full second is enough for a whole repair, so any work done without the player would show.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(window.CleanProgress(), kept);
    EXPECT_EQ(window.State(), ECellObjectState::NeedFixing);
    EXPECT_EQ(made.cell->State(), ECellState::Dirty);

    StandAt(window);
    // The kept half plus 0.6 s passes 1; starting over from nothing would reach only 0.6 and leave
    // the window broken.
    Seconds(0.6);
    EXPECT_EQ(window.State(), ECellObjectState::Repaired);
    EXPECT_FLOAT_EQ(window.CleanProgress(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(window._objects[2].Get()), 1.0f);
    EXPECT_FALSE(window.RepairView()->IsActive());
    EXPECT_EQ(player->InteractingCellObject(), nullptr);
    EXPECT_EQ(made.cell->State(), ECellState::Free);
}

TEST_F(CellObjectTest, TheCellStaysDirtyUntilItsLastBrokenObjectIsRepaired) {
    made.window->SetState(ECellObjectState::NeedFixing);
    made.crack->SetState(ECellObjectState::NeedFixing);
    made.window->StartBotInteract(4.0f);
    Seconds(0.5);
    EXPECT_EQ(made.window->State(), ECellObjectState::Repaired);
    EXPECT_EQ(made.cell->State(), ECellState::Dirty);
    made.crack->StartBotInteract(4.0f);
    Seconds(0.5);
    EXPECT_EQ(made.crack->State(), ECellObjectState::Repaired);
    EXPECT_EQ(made.cell->State(), ECellState::Free);
}

TEST_F(CellObjectTest, StandingInAWholeObjectsZoneStartsNothing) {
    StandAt(*made.window);
    Seconds(0.5);
    EXPECT_EQ(made.window->State(), ECellObjectState::Repaired);
    EXPECT_EQ(player->InteractingCellObject(), nullptr);
    EXPECT_FALSE(made.window->RepairView()->IsActive());
}

TEST_F(CellObjectTest, APlayerStandingStillInTheZoneRepairsWhatBreaksThereAgain) {
    prison::CellObject_Crack& crack = *made.crack;
    crack.SetState(ECellObjectState::NeedFixing);
    StandAt(crack);
    Seconds(1.1);
    ASSERT_EQ(crack.State(), ECellObjectState::Repaired);

    // Broken again while the player has not moved: the repair starts at once.
    crack.SetState(ECellObjectState::Busy);
    // The player never leaves the zone, so no new entry can start this repair; the break itself
    // has to. Progress must also restart from 0, or it would not read 0.5 after half a second.
    crack.SetState(ECellObjectState::NeedFixing);
    Seconds(0.5);
    EXPECT_NEAR(crack.CleanProgress(), 0.5f, 0.05f);
    EXPECT_EQ(player->InteractingCellObject(), &crack);
    Seconds(0.6);
    EXPECT_EQ(crack.State(), ECellObjectState::Repaired);
    EXPECT_EQ(made.cell->State(), ECellState::Free);
}

TEST_F(CellObjectTest, ABusyObjectCanBeRepairedLikeABrokenOne) {
    made.window->SetState(ECellObjectState::Busy);
    StandAt(*made.window);
    Seconds(1.2);
    EXPECT_EQ(made.window->State(), ECellObjectState::Repaired);
}

TEST_F(CellObjectTest, TheCrackShrinksAwayWhileItIsRepairedAndItsDecalGoesWhenWhole) {
    prison::CellObject_Crack& crack = *made.crack;
    EXPECT_FALSE(crack._crackDecal->enabled());
    crack.SetState(ECellObjectState::NeedFixing);
    // Width and height follow 1 - progress, while the depth stays 0.05 even when the crack is
    // gone.
    EXPECT_EQ(crack.CrackSize(), glm::vec3(1.0f, 1.0f, 0.05f));
    EXPECT_TRUE(crack._crackDecal->enabled());
    StandAt(crack);
    Seconds(0.25);
    const float s = 1.0f - crack.CleanProgress();
    EXPECT_NEAR(s, 0.75f, 0.05f);
    EXPECT_NEAR(crack.CrackSize().x, s, 1e-6f);
    EXPECT_NEAR(crack._crackDecal->size().x, s, 1e-6f);
    Seconds(1.0);
    EXPECT_EQ(crack.State(), ECellObjectState::Repaired);
    EXPECT_EQ(crack.CrackSize(), glm::vec3(0.0f, 0.0f, 0.05f));
    EXPECT_FALSE(crack._crackDecal->enabled());
}

struct BotCase {
    const char* name;
    float factor;
    double seconds; // of repair
    bool repaired;  // after them
};
void PrintTo(const BotCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has.
class StaffRepair : public CellObjectTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(StaffRepair, TakesOneSecondOverTheFactor) {
    const BotCase& c = GetParam();
    made.window->SetState(ECellObjectState::NeedFixing);
    made.window->StartBotInteract(c.factor);
    Seconds(c.seconds);
    EXPECT_EQ(made.window->State() == ECellObjectState::Repaired, c.repaired);
    // Staff repairs must leave the player's own interaction untouched.
    EXPECT_EQ(player->InteractingCellObject(), nullptr);
}

// The repair takes 1 / factor seconds: 0.5 s at factor 2 and 2 s at factor 0.5. So 0.25 s at
// factor 2 gets halfway and 1.5 s at factor 0.5 gets to 0.75, both unfinished.
INSTANTIATE_TEST_SUITE_P(Factors, StaffRepair,
                         ::testing::Values(BotCase{"DoubleDoneInHalfASecond", 2.0f, 0.56, true},
                                           BotCase{"DoubleNotYetAtAQuarter", 2.0f, 0.25, false},
                                           BotCase{"HalfNotDoneInOneSecond", 0.5f, 1.5, false},
                                           BotCase{"HalfDoneInTwoSeconds", 0.5f, 2.1, true}),
                         [](const ::testing::TestParamInfo<BotCase>& info) {
                             // This becomes part of the test's name, so it must be unique and hold
                             // only letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(CellObjectTest, WithOverlappingZonesTheSecondRepairWaitsUntilTheFirstIsDone) {
    // A second broken window whose zone overlaps the first one's.
    prison::CellObject_Window* second = nullptr;
    Build([&] {
        // Both zones are 1.2 deep: the first covers z -0.6 to 0.6 and this one -0.2 to 1.0, so a
        // player at the first window's z of 0 stands in both.
        engine::GameObject& object = Child(made.cell->gameObject(), "Window 2", glm::vec3(-2.4f, 0, 0.4f));
        second = &object.AddComponent<prison::CellObject_Window>();
        second->Type = prison::ECellObjectType::Window;
        second->SetTriggerZone(
            &ChildVolume(object, "Window 2 Zone", glm::vec3(0), glm::vec3(1.4f, 2.0f, 1.2f)));
    });
    // The cell was made in the constructor, before this window existed, so the test attaches it
    // itself.
    second->Setup(*made.cell);
    made.window->SetState(ECellObjectState::NeedFixing);
    second->SetState(ECellObjectState::NeedFixing);
    StandAt(*made.window);
    Seconds(0.5);
    // One of them is worked on; the other waits for it.
    const bool firstWorked = player->InteractingCellObject() == made.window;
    // Which one goes first is left open. If the player worked on neither, the second would be
    // taken here and the progress check below would fail.
    prison::CellObjectBase& worked =
        firstWorked ? static_cast<prison::CellObjectBase&>(*made.window) : *second;
    prison::CellObjectBase& waiting =
        firstWorked ? static_cast<prison::CellObjectBase&>(*second) : *made.window;
    EXPECT_GT(worked.CleanProgress(), 0.3f);
    EXPECT_FLOAT_EQ(waiting.CleanProgress(), 0.0f);
    Seconds(0.6);
    EXPECT_EQ(worked.State(), ECellObjectState::Repaired);
    // The player has not moved, so the waiting repair has to begin by itself once the first is
    // done, and it needs its own full second.
    Seconds(1.1);
    EXPECT_EQ(waiting.State(), ECellObjectState::Repaired);
}

TEST_F(CellObjectTest, ABrokenWindowsBentFrameShowsWhileBrokenAndShrinksAwayWithTheRepair) {
    engine::GameObject* bent = nullptr;
    Build([&] {
        auto& look = made.window->gameObject().AddComponent<prison::CellObjectBrokenLook>();
        look._cellObject = made.window;
        bent = &Child(made.window->gameObject(), "Bent", glm::vec3(0));
        look._damage.emplace_back(bent);
    });
    Frames(1);
    EXPECT_FALSE(bent->activeSelf());
    made.window->SetState(ECellObjectState::NeedFixing);
    Frames(1);
    EXPECT_TRUE(bent->activeSelf());
    EXPECT_FLOAT_EQ(Scale(bent), 1.0f);
    made.window->StartBotInteract(1.0f);
    Seconds(0.5);
    // One frame adds 0.02 of progress at factor 1, so 0.03 lets the look trail the repair by a
    // frame.
    EXPECT_NEAR(Scale(bent), 1.0f - made.window->CleanProgress(), 0.03f);
    EXPECT_NEAR(Scale(bent), 0.5f, 0.05f);
    Seconds(0.6);
    EXPECT_EQ(made.window->State(), ECellObjectState::Repaired);
    EXPECT_FALSE(bent->activeSelf());
}

} // namespace
