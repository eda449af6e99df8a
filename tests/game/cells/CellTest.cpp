/*
 * Checks a cell as a whole: its saved state, the objects it lists, the furnishing and beds that go
 * with its level, and the registry's search for a free bed. Tests first prepare what must exist
 * before the cell, such as saved values or upgrade zones, then call MakeCell and look at the
 * result. Buying a zone raises the level, which swaps the furnishing and carries the bed states
 * over. The registry test fills beds by hand and checks which cells are still offered.
 */
#include "CellFixture.h"
#include "game/zones/UpgradeZone.h"

namespace {

using cell_test::CellFixture;
using prison::CellsBed;

// Holds no cell of its own, because some tests must set saved values or make zones before the cell
// is created.
class CellTest : public CellFixture {};

TEST_F(CellTest, ADirtyStateSavedByAnEarlierRunIsWrittenBackAsFreeWhileItsObjectsAreWhole) {
    // Has to be there before the cell is created. The whole objects win over it: the cell ends up
    // Free and the 1 is replaced by 0.
    engine.prefs().SetInt("PrisonCell1_savedState", 1);
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    EXPECT_EQ(made.cell->State(), prison::ECellState::Free);
    EXPECT_EQ(engine.prefs().GetInt("PrisonCell1_savedState", -1), 0);
}

TEST_F(CellTest, TheCellKnowsItsActiveObjectsAndWhichOfThemAreWhole) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    ASSERT_EQ(made.cell->CellObjects().size(), 2u);
    EXPECT_EQ(made.cell->GetCellObject(prison::ECellObjectType::Window), made.window);
    EXPECT_EQ(made.cell->GetCellObject(prison::ECellObjectType::Crack), made.crack);
    EXPECT_EQ(made.cell->GetCellObject(prison::ECellObjectType::Hole), nullptr);
    EXPECT_TRUE(made.cell->CellObject_WindowAvailable());
    EXPECT_TRUE(made.cell->CellObject_CrackAvailable());
    // Available means whole here: Busy counts against it just like NeedFixing.
    made.window->SetState(prison::ECellObjectState::Busy);
    made.crack->SetState(prison::ECellObjectState::NeedFixing);
    EXPECT_FALSE(made.cell->CellObject_WindowAvailable());
    EXPECT_FALSE(made.cell->CellObject_CrackAvailable());
}

TEST_F(CellTest, TheFurnishingOfTheCurrentLevelShowsAndTheBedsFollowIt) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    Frames(1);
    EXPECT_TRUE(made.contents[0]->activeSelf());
    EXPECT_FALSE(made.contents[1]->activeSelf());
    EXPECT_FALSE(made.contents[2]->activeSelf());
    // Without zones the level is 0, so the first furnishing and its 2 beds are in use.
    EXPECT_EQ(made.cell->Beds().size(), 2u);
}

TEST_F(CellTest, ALevelChangeCopiesEveryBedsStateToTheBedOfTheSameIndexAndPops) {
    prison::UpgradeZone* zone = nullptr;
    Build([&] {
        auto& object = scene().CreateObject("UpgradeZone_4");
        zone = &object.AddComponent<prison::UpgradeZone>();
        zone->DefaultCost = 10;
    });
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0), 3, {zone});
    Frames(1);
    ASSERT_EQ(made.cell->Beds().size(), 2u);
    made.cell->Beds()[0]->SetState(CellsBed::EState::Busy);
    made.cell->Beds()[1]->SetState(CellsBed::EState::WaitingPrisoner);
    EXPECT_FALSE(made.cell->IsAvailable());

    zone->Buy();
    zone->OnMoneyTaken.Raise();
    EXPECT_TRUE(made.contents[1]->activeSelf());
    EXPECT_FALSE(made.contents[0]->activeSelf());
    ASSERT_EQ(made.cell->Beds().size(), 3u);
    EXPECT_EQ(made.cell->Beds()[0]->State(), CellsBed::EState::Busy);
    EXPECT_EQ(made.cell->Beds()[1]->State(), CellsBed::EState::WaitingPrisoner);
    // The new furnishing has one bed more than the old one, with no state to copy; it starts Free
    // and makes the cell available again.
    EXPECT_EQ(made.cell->Beds()[2]->State(), CellsBed::EState::Free);
    EXPECT_TRUE(made.cell->IsAvailable());
    // The busy bed shows its occupied look in the new furnishing.
    EXPECT_TRUE(made.cell->Beds()[0]->_busyState->activeSelf());
    EXPECT_FALSE(made.cell->Beds()[0]->_freeState->activeSelf());

    // The pop is above 1.05 at 0.1 s and back at 1 by 0.22 s.
    Seconds(0.1);
    EXPECT_GT(made.cell->transform().localScale().x, 1.05f);
    Seconds(0.12);
    EXPECT_NEAR(made.cell->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(CellTest, ASecondLevelChangeDuringThePopRestartsItFromScaleOne) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    made.view->UpdateView();
    Seconds(0.06);
    const float during = made.cell->transform().localScale().x;
    EXPECT_GT(during, 1.0f);
    made.view->UpdateView();
    // Checked before another frame runs: UpdateView itself puts the scale back to 1, so a second
    // pop does not build on the enlarged cell.
    EXPECT_FLOAT_EQ(made.cell->transform().localScale().x, 1.0f);
    Seconds(0.1);
    EXPECT_GT(made.cell->transform().localScale().x, 1.05f);
}

TEST_F(CellTest, AContentListShorterThanTheLevelShowsItsLastFurnishing) {
    prison::UpgradeZone* zones[2] = {nullptr, nullptr};
    // A saved cost of 0 makes a zone count as bought, so the two zones give level 2. The
    // furnishings have only the indices 0 and 1, so the last one is shown.
    engine.prefs().SetInt("UpgradeZone_4_currentCost", 0);
    engine.prefs().SetInt("UpgradeZone_5_currentCost", 0);
    Build([&] {
        for (int i = 0; i < 2; ++i) {
            auto& object = scene().CreateObject("UpgradeZone_" + std::to_string(4 + i));
            zones[i] = &object.AddComponent<prison::UpgradeZone>();
        }
    });
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0), 2, {zones[0], zones[1]});
    EXPECT_EQ(made.level->Level(), 2);
    EXPECT_FALSE(made.contents[0]->activeSelf());
    EXPECT_TRUE(made.contents[1]->activeSelf());
}

// The registry's cell queries: registry order, active cells only, a free bed needed.
TEST_F(CellTest, TheRegistryOffersTheFirstActiveCellWithAFreeBed) {
    // Stands first in the registry, so a search that ignored the active flag would pick it.
    MadeCell inactive = MakeCell("PrisonCell1", glm::vec3(0), 3, {}, false);
    MadeCell full = MakeCell("PrisonCell2", glm::vec3(10, 0, 0));
    MadeCell second = MakeCell("PrisonCell3", glm::vec3(20, 0, 0));
    MadeCell fourth = MakeCell("PrisonCell4", glm::vec3(30, 0, 0));
    Frames(1);
    for (const auto& bed : full.cell->Beds()) {
        bed->SetState(CellsBed::EState::Busy);
    }
    EXPECT_EQ(prisonInfo->ActiveCells().size(), 3u);
    const std::vector<prison::Cell*> available = prisonInfo->AwailableCell();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0], second.cell);
    EXPECT_EQ(available[1], fourth.cell);
    EXPECT_EQ(prisonInfo->GetAwailableCell(), second.cell);
    EXPECT_TRUE(prisonInfo->HasAvailableCell());

    for (prison::Cell* cell : {second.cell, fourth.cell}) {
        for (const auto& bed : cell->Beds()) {
            // Beds still waiting for their prisoner count as taken, so this is enough to use up a
            // cell.
            bed->SetState(CellsBed::EState::WaitingPrisoner);
        }
    }
    EXPECT_FALSE(prisonInfo->HasAvailableCell());
    EXPECT_EQ(prisonInfo->GetAwailableCell(), nullptr);
}

} // namespace
