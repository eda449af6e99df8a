#include "game/cells/Cell.h"
#include "game/cells/CellsBed.h"
#include "game/zones/UpgradeZone.h"
#include "tests/game/prisoners/PrisonerFixture.h"

namespace prisoner_test {
namespace {

using prison::CellsBed;

class BedAfterLevelChangeTest : public PrisonerFixture {};

// A level change copies each bed's prisoner along, also the one of a free bed whose prisoner has
// left. Once that prisoner is gone for good, the bed must still hear the next one leave: the
// autopilot's soak found a bed that stayed taken by a prisoner that no longer existed, a bed the
// prison never got back.
TEST_F(BedAfterLevelChangeTest, ABedHearsItsNextPrisonerLeaveAfterALevelChangeCopiedAGoneOne) {
    prison::UpgradeZone* zone = nullptr;
    Build([&] {
        zone = &scene().CreateObject("UpgradeZone_9").AddComponent<prison::UpgradeZone>();
        zone->DefaultCost = 10;
    });
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0), 3, {zone});
    MadePrisoner first = MakePrisoner("Prisoner 0", glm::vec3(8, 0, 0));
    MadePrisoner second = MakePrisoner("Prisoner 1", glm::vec3(9, 0, 0));
    Frames(1);

    CellsBed* bed = made.cell->Beds().front().Get();
    bed->SetState(CellsBed::EState::Busy);
    bed->SetPrisoner(first.ai);
    first.ai->OnGoExitEvent.Raise(*first.ai); // its term is over: the bed is free, the prisoner kept
    ASSERT_EQ(bed->State(), CellsBed::EState::Free);

    zone->Buy();
    zone->OnMoneyTaken.Raise(); // the next furnishing's first bed takes the leaving prisoner along
    CellsBed* upgraded = made.cell->Beds().front().Get();
    ASSERT_NE(upgraded, bed);
    ASSERT_EQ(upgraded->Prisoner(), first.ai);
    engine.Destroy(first.ai->gameObject()); // out of the gate
    Frames(1);

    // The cell hands the bed to the next prisoner, whose term ends in turn.
    upgraded->SetState(CellsBed::EState::WaitingPrisoner);
    upgraded->SetPrisoner(second.ai);
    upgraded->SetState(CellsBed::EState::Busy);
    second.ai->OnGoExitEvent.Raise(*second.ai);
    EXPECT_EQ(upgraded->State(), CellsBed::EState::Free);
}

} // namespace
} // namespace prisoner_test
