#include "tests/content/game/PrisonerRoad.h"

#include "engine/anim/Animator.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/cells/CellsBed.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/PrisonerInventory.h"
#include "game/prisoners/Reception.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/prisoners/SequrityAI.h"
#include "game/zones/MoneyKeeper.h"

#include <functional>

namespace {

using played_game::kDesk;
using played_game::kHub;
using played_game::PrisonerRoad;

// A prisoner's whole road, its money checked at each step: released with an escort, queued,
// processed for 50 x (level 0 + 1), led to its bed while the escort leaves, served at the counter
// it walks to, and at the end of its term paying the level-0 reward at the reception, throwing
// its overalls on the heap and walking out.
TEST_F(PrisonerRoad, APrisonersWholeRoad) {
    ASSERT_EQ(reception->QueueCount(), 4);
    prison::PrisonerAI* first = reception->Queue().front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Prisoner 0");
    ASSERT_NE(first->Sequrity(), nullptr);
    EXPECT_TRUE(first->Sequrity()->IsFollowing());
    EXPECT_FALSE(first->IsInCustody);
    EXPECT_EQ(desk->Money(), 0);

    WalkTo({kDesk});
    prison::PrisonerAI* prisoner = ProcessOne();
    ASSERT_EQ(prisoner, first);
    EXPECT_TRUE(prisoner->IsInCustody);
    EXPECT_EQ(desk->Money(), 50);
    EXPECT_EQ(wallet->Money(), 0);
    WalkTo({kHub});
    // Its place was taken by the next release at once.
    EXPECT_EQ(info->runCounts.released, 5);
    EXPECT_EQ(reception->QueueCount(), 4);
    EXPECT_NE(reception->Queue().front().Get(), prisoner);

    engine::Ref<prison::PrisonerAI> road(prisoner);
    engine::Ref<prison::SequrityAI> escort(prisoner->Sequrity());
    ASSERT_TRUE(RunUntil([&] { return !cell->Prisoners.empty(); }, 30.0));
    EXPECT_EQ(cell->Prisoners.front().Get(), prisoner);
    EXPECT_EQ(prisoner->CurrentCell(), cell);
    ASSERT_NE(prisoner->CurrentBed(), nullptr);
    EXPECT_EQ(prisoner->CurrentBed()->State(), prison::CellsBed::EState::Busy);
    EXPECT_EQ(prisoner->Sequrity(), nullptr);
    EXPECT_EQ(SavedInmates(), 1);
    // The escort walks out of the prison and is gone.
    ASSERT_TRUE(RunUntil([&] { return escort.Get() == nullptr; }, 30.0));
    EXPECT_EQ(info->runCounts.jailed, 1);

    // Its stay: every need trip served at its counter (20 onto the counter's pile), an escape
    // attempt stopped by walking in, until its term is over.
    int served = 0;
    for (int guard = 0; guard < 40 && road.Get() != nullptr && !road.Get()->IsLeaving(); ++guard) {
        if (prison::PrisonerInteractZone* counter = CounterTaken()) {
            const float x = counter->transform().position().x;
            prison::MoneyKeeper* pile = counter->_moneyKeeper.Get();
            ASSERT_NE(pile, nullptr);
            const int before = pile->Money();
            ToCounter(x);
            ASSERT_TRUE(RunUntil([&] { return counter->PrisonerCount == 0; }, 20.0));
            EXPECT_EQ(pile->Money(), before + 20);
            ++served;
            FromCounter(x);
        } else if (EscapeUnderWay()) {
            ToCell();
            ASSERT_TRUE(RunUntil([&] { return !EscapeUnderWay(); }, 5.0));
            FromCell();
        } else {
            RunUntil(
                [&] {
                    return road.Get() == nullptr || road.Get()->IsLeaving() || CounterTaken() != nullptr ||
                           EscapeUnderWay();
                },
                30.0);
        }
    }
    ASSERT_NE(road.Get(), nullptr);
    ASSERT_TRUE(road.Get()->IsLeaving());
    EXPECT_GE(served, 1);
    EXPECT_EQ(info->runCounts.served, served);
    // Its bed is free at once and the cell no longer counts it.
    EXPECT_TRUE(cell->Prisoners.empty());
    EXPECT_EQ(SavedInmates(), 0);
    EXPECT_EQ(prisoner->CurrentBed()->State(), prison::CellsBed::EState::Free);
    EXPECT_FALSE(prisoner->IsInCustody);
    EXPECT_EQ(desk->Money(), 50);

    // It takes its overalls, pays its cell's level-0 reward (40) onto the reception's pile on its way
    // past and leaves the bundle on the heap.
    ASSERT_TRUE(RunUntil([&] { return !road.Get()->inventory()->IsEmpty(); }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return desk->Money() != 50; }, 40.0));
    EXPECT_EQ(desk->Money(), 90);
    EXPECT_TRUE(road.Get()->inventory()->IsEmpty());
    const glm::vec3 paidAt = road.Get()->transform().position();
    EXPECT_NEAR(paidAt.x, -6.2f, 0.6f);
    EXPECT_NEAR(paidAt.z, -8.6f, 0.6f);
    // Then out through the exit, where it is destroyed.
    ASSERT_TRUE(RunUntil([&] { return road.Get() == nullptr; }, 30.0));
    EXPECT_EQ(desk->Money(), 90);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_EQ(info->runCounts.releasedAtTermEnd, 1);
    EXPECT_EQ(info->runCounts.processed, 1);
}

} // namespace
