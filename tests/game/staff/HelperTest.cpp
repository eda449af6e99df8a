/*
 * Lets a helper loose on cells with broken objects and watches which repairs it starts, in what
 * order and how it looks meanwhile. Tests break objects by setting NeedFixing, then step the scene
 * until an object is Repaired or the cell is Free, sampling the animator and positions on the way.
 * The remaining tests cover cells it must leave alone and how its level picks a row of stats,
 * including the table lookup by itself.
 */
#include "StaffFixture.h"
#include "game/staff/StatsRow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using prison::ECellObjectState;
using prison::ECellObjectType;

class HelperTest : public staff_test::StaffFixture {
protected:
    static constexpr glm::vec3 kHome{0.0f, 0.0f, -12.0f};

    // Steps until one of `objects` is repaired; the index of the first one that is, or -1.
    int FirstRepaired(const std::vector<prison::CellObjectBase*>& objects, double seconds) {
        // Stays -1 when the time runs out, so a timeout never looks like a valid index. If several
        // objects are repaired in the same step, the lowest index is returned.
        int first = -1;
        StepUntil(
            [&] {
                for (std::size_t i = 0; i < objects.size(); ++i) {
                    if (objects[i]->State() == ECellObjectState::Repaired) {
                        first = static_cast<int>(i);
                        return true;
                    }
                }
                return false;
            },
            seconds);
        return first;
    }
};

// One setup for the choice between two dirty cells; servedFirst is the index, 0 or 1, of the cell
// whose crack must be repaired first.
struct ChoiceCase {
    const char* name;
    bool playerInFirst;
    int servedFirst;
};

class HelperCellChoiceTest : public HelperTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HelperCellChoiceTest, ServesCellsWithoutThePlayerFirstThenInListOrder) {
    MadeCell first = MakeCell("PrisonCell1", glm::vec3(-6, 0, 0));
    MadeCell second = MakeCell("PrisonCell2", glm::vec3(6, 0, 0));
    Helper helper = MakeHelper(kHome, {first.cell, second.cell});
    Frames(1);
    if (GetParam().playerInFirst) {
        Place(first.cell->transform().position(), false);
    }
    // Both cracks break with no frame in between, so the helper finds two dirty cells at once and
    // its choice can't come from which one broke earlier.
    first.crack->SetState(ECellObjectState::NeedFixing);
    second.crack->SetState(ECellObjectState::NeedFixing);
    // The first cell counts as dirty even with the player in it, so in that case it is passed over
    // because of the player and not because it seems to need no work.
    ASSERT_EQ(first.cell->State(), prison::ECellState::Dirty);

    EXPECT_EQ(FirstRepaired({first.crack, second.crack}, 20.0), GetParam().servedFirst);
    // The list holds just the crack still left, so 0 means it was repaired and -1 that the time
    // ran out.
    EXPECT_EQ(FirstRepaired({GetParam().servedFirst == 0 ? second.crack : first.crack}, 20.0), 0)
        << "and then the other one";
    ASSERT_TRUE(StepUntil([&] { return Distance(*helper.root, kHome) < 0.5f; }, 20.0)) << "then home";
}

INSTANTIATE_TEST_SUITE_P(Cells, HelperCellChoiceTest,
                         ::testing::Values(ChoiceCase{"PlayerInTheFirst", true, 1},
                                           ChoiceCase{"PlayerInNeither", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelperTest, RepairsTheBrokenObjectsOfACellInArrayOrderWithTheToolboxOnlyForAHole) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    made.window->Type = ECellObjectType::Hole; // earlier in CellObjects than the crack
    // Speed 4 and a repair factor of 2 in a single row, with no upgrade zones.
    Helper helper = MakeHelper(kHome, {made.cell}, {{4.0f, 2.0f}});
    Frames(1);
    // The crack breaks first although the window comes earlier in the array, so a helper working
    // in order of breakage would fail the checks below.
    made.crack->SetState(ECellObjectState::NeedFixing);
    made.window->SetState(ECellObjectState::NeedFixing);

    struct Seen {
        int type;
        bool package;
    };
    std::vector<Seen> work; // one entry per repair, as the helper starts it
    bool wasInteracting = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool interacting = helper.animator->GetBool("Interacting");
            // Records only the step where Interacting turns true, so a long repair gives one
            // entry. Two repairs give two entries only if the flag drops for at least one step
            // between them.
            if (interacting && !wasInteracting) {
                work.push_back(
                    {helper.animator->GetInteger("InteractingType"), helper.package->activeSelf()});
            }
            wasInteracting = interacting;
            return made.cell->State() == prison::ECellState::Free;
        },
        20.0));
    ASSERT_EQ(work.size(), 2u);
    // Type 0 comes from the window object, which was given the type Hole above; the toolbox must
    // be visible for it and hidden again for the crack.
    EXPECT_EQ(work[0].type, 0) << "the hole first";
    EXPECT_TRUE(work[0].package);
    EXPECT_EQ(work[1].type, 2) << "then the crack";
    EXPECT_FALSE(work[1].package);
    Frames(2);
    EXPECT_FALSE(helper.animator->GetBool("Interacting"));
    EXPECT_EQ(helper.animator->GetInteger("InteractingType"), 99);
    EXPECT_FALSE(helper.package->activeSelf());
}

TEST_F(HelperTest, AnObjectThePlayerRepairsDuringTheWalkIsLeftAndTheNextOneTaken) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    Helper helper = MakeHelper(kHome, {made.cell});
    Frames(1);
    // Both objects are broken before the player steps up to the window, so the helper has a reason
    // to set out for the window and must change its target on the way.
    made.window->SetState(ECellObjectState::NeedFixing);
    made.crack->SetState(ECellObjectState::NeedFixing);
    StandAt(*made.window);

    bool workedOnWindow = false;
    float closestToWindow = Distance(*helper.root, made.window->TriggerTransform()->position());
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps the smallest distance over the whole walk; the final position alone would not
            // show a visit to the window.
            closestToWindow = std::min(closestToWindow,
                                       Distance(*helper.root, made.window->TriggerTransform()->position()));
            // The type is compared as well, since Interacting also turns true for the crack, which
            // the helper is expected to repair.
            if (helper.animator->GetBool("Interacting") &&
                helper.animator->GetInteger("InteractingType") == static_cast<int>(ECellObjectType::Window)) {
                workedOnWindow = true;
            }
            return made.cell->State() == prison::ECellState::Free;
        },
        20.0));
    EXPECT_FALSE(workedOnWindow);
    EXPECT_GT(closestToWindow, 1.0f) << "it turned to the crack as soon as the window was whole";
    EXPECT_LT(Distance(*helper.root, made.crack->TriggerTransform()->position()), 1.0f)
        << "the helper repaired the crack itself";
}

TEST_F(HelperTest, DirtyCellsThatAreInactiveOrNotItsOwnAreIgnored) {
    MadeCell own = MakeCell("PrisonCell1", glm::vec3(0), 3, {}, false);
    MadeCell other = MakeCell("PrisonCell2", glm::vec3(6, 0, 0));
    Helper helper = MakeHelper(kHome, {own.cell});
    Frames(1);
    other.crack->SetState(ECellObjectState::NeedFixing);
    // The cell is active just while its crack is broken and is switched off before the next frame,
    // so the helper meets a cell that is its own and dirty but inactive.
    own.cell->gameObject().SetActive(true);
    own.crack->SetState(ECellObjectState::NeedFixing);
    own.cell->gameObject().SetActive(false);
    Seconds(6.0);
    EXPECT_LT(Distance(*helper.root, kHome), 0.5f);
    EXPECT_EQ(own.crack->State(), ECellObjectState::NeedFixing);
    EXPECT_EQ(other.crack->State(), ECellObjectState::NeedFixing);
}

TEST_F(HelperTest, SpeedAndRepairFactorFollowTheLevelUpToTheLastRow) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    // Three rows but five upgrade zones, so the level can climb past the table: levels 0, 1 and 2
    // have rows of their own, and level 5 must still use the last one, {5, 2}.
    Helper helper = MakeHelper(kHome, {made.cell}, {{3.0f, 0.5f}, {4.0f, 1.0f}, {5.0f, 2.0f}}, 5);
    Frames(1);
    EXPECT_FLOAT_EQ(helper.agent->speed(), 3.0f);
    EXPECT_FLOAT_EQ(helper.ai->CurrentInteractDuration(), 0.5f);
    for (int i = 0; i < 5; ++i) {
        LevelUp(helper);
    }
    ASSERT_EQ(helper.level->Level(), 5);
    EXPECT_FLOAT_EQ(helper.agent->speed(), 5.0f);
    EXPECT_FLOAT_EQ(helper.ai->CurrentInteractDuration(), 2.0f);
}

TEST(StatsRowForLevel, ClampsTheLevelToTheTable) {
    const std::vector<int> rows{10, 11, 12};
    const struct {
        int level;
        // Level -1 falls back to the first row and level 5 to the last, index 2.
        int row;
    } cases[] = {{-1, 10}, {0, 10}, {1, 11}, {2, 12}, {5, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(*prison::StatsRowForLevel(rows, c.level), c.row) << "level " << c.level;
    }
    // With no rows there is nothing to clamp to, so callers have to expect a null pointer.
    EXPECT_EQ(prison::StatsRowForLevel(std::vector<int>{}, 0), nullptr);
}

} // namespace
