/*
 * Plays the opening steps of the shipped level with stick input alone: the player collects a money
 * pile, then carries the money to a plot and pays for it. Each test gets its own engine and scene,
 * so the second one has to repeat the pickup before it can buy anything.
 */
#include "GameSceneFixture.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

#include <numeric>
#include <vector>

namespace {

using game_scene_test::GameSceneFixture;

class GameSceneZonesTest : public GameSceneFixture {};

TEST_F(GameSceneZonesTest, WalkingIntoTheStartPileRaisesTheWalletNoteByNote) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(wallet, nullptr);
    auto* pile = Find<prison::MoneyKeeper>("MoneyKeeper_4");
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->Money(), 100);
    ASSERT_EQ(pile->ActiveCashModelsCount(), 16);
    const int before = wallet->Money();
    std::vector<int> notes;
    int last = before;
    wallet->OnMoneyAdd.Subscribe([&] {
        // The change since the last callback is the value of one note.
        notes.push_back(wallet->Money() - last);
        last = wallet->Money();
    });

    ASSERT_TRUE(WalkTo({3.6f, -5.6f}));
    Stand(3.0);
    EXPECT_EQ(notes.size(), 16u);
    EXPECT_EQ(std::accumulate(notes.begin(), notes.end(), 0), 100);
    // 100 does not divide evenly by 16 (6.25 each), so whole-number notes of 6 and 7 must mix,
    // such as twelve of 6 and four of 7: 72 + 28 = 100.
    for (int note : notes) {
        EXPECT_GE(note, 6);
        EXPECT_LE(note, 7);
    }
    EXPECT_EQ(wallet->Money(), before + 100);
    EXPECT_EQ(pile->Money(), 0);
}

TEST_F(GameSceneZonesTest, StandingInTheFirstCellsPlotPaysItAndUnlocksTheRoom) {
    auto* zone = Find<prison::BuyingZone>("BuyingZone_3");
    ASSERT_NE(zone, nullptr);
    engine::GameObject* room = zone->UnlockedObj();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->activeSelf());
    auto* upgrade = Find<prison::UpgradeZone>("UpgradeZone_4");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FALSE(upgrade->gameObject().activeInHierarchy());

    ASSERT_TRUE(WalkTo({3.6f, -5.6f}));
    Stand(3.0);
    // The pile's 100 is the entire balance, so the empty wallet at the end shows that the plot
    // took exactly this sum.
    ASSERT_EQ(wallet->Money(), 100);
    // Round the stairwell and up the left corridor, through the cell door, onto the plot.
    for (glm::vec2 waypoint : {glm::vec2(-7.5f, -5.6f), glm::vec2(-7.5f, 11.5f), glm::vec2(-3.0f, 11.5f)}) {
        // Waypoints are (x, z) pairs, so `waypoint.y` in the message is the world's z.
        ASSERT_TRUE(WalkTo(waypoint, 0.25f))
            << "stuck before " << waypoint.x << ", " << waypoint.y << " at "
            << player->transform().position().x << ", " << player->transform().position().z;
    }
    Stand(2.0);
    EXPECT_TRUE(zone->AllMoneyTaken());
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_TRUE(room->activeSelf());
    EXPECT_EQ(room->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(upgrade->gameObject().activeInHierarchy());
    EXPECT_FALSE(zone->ProgressView()->gameObject().activeSelf());
    // The remaining cost is saved as 0; a key that was never written would read as -1.
    EXPECT_EQ(engine.prefs().GetInt("BuyingZone_3_currentCost", -1), 0);
}

} // namespace
