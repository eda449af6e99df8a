#include "engine/prefs/PrefsStore.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"

#include <set>

namespace {

using played_game::PlayedGame;

prison::MoneyKeeper* Pile(PlayedGame& fixture, engine::Engine& engine, const char* name) {
    (void)fixture;
    engine::GameObject* object = engine.activeScene().Find(name);
    return object != nullptr ? object->GetComponent<prison::MoneyKeeper>() : nullptr;
}

// A new player walks into the start pile and sees the wallet rise note by note to the first
// cell's price, walks into the first cell's plot and buys it, quits, and finds it all as it was.
TEST_F(PlayedGame, CollectTheStartPileBuyTheFirstCellAndFindItAllAfterARestart) {
    EXPECT_EQ(wallet->Money(), 0);
    prison::MoneyKeeper* start = Pile(*this, *engine, "MoneyKeeper_4");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Money(), 100);
    engine::GameObject* cell = Find("PrisonCell1");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->activeInHierarchy());

    std::set<int> balances;
    auto watch = [&] {
        balances.insert(wallet->Money());
    };
    WalkTo({{3.6f, -5.6f}}, watch);
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        watch();
    }
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_EQ(start->Money(), 0);
    // Sixteen notes of 6, the last carrying the rest: the wallet climbed in steps.
    EXPECT_GE(balances.size(), 16u);

    WalkTo({{-4.5f, -5.6f}, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}});
    Seconds(2.0);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_TRUE(cell->activeInHierarchy());
    EXPECT_EQ(engine->prefs().GetInt("BuyingZone_3_currentCost", -1), 0);

    // Quit and start again on the same saved data.
    Stop();
    Start();
    EXPECT_EQ(wallet->Money(), 0);
    prison::MoneyKeeper* again = Pile(*this, *engine, "MoneyKeeper_4");
    ASSERT_NE(again, nullptr);
    // A save that once held the start money is never filled again.
    EXPECT_EQ(again->Money(), 0);
    Frames(2);
    ASSERT_NE(Find("PrisonCell1"), nullptr);
    EXPECT_TRUE(Find("PrisonCell1")->activeInHierarchy());
    EXPECT_FALSE(Find("PrisonCell2")->activeInHierarchy());
    EXPECT_EQ(engine->prefs().GetInt("BuyingZone_4_currentCost", -1), -1);
}

// Part of a price paid stays paid: the zone keeps its remaining price across a restart.
TEST_F(PlayedGame, APartlyPaidPlotKeepsItsRemainingPriceAcrossARestart) {
    wallet->AddMoney(20);
    WalkTo({{-4.5f, -5.6f}, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}});
    Seconds(2.0);
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_EQ(engine->prefs().GetInt("BuyingZone_3_currentCost", -1), 80);
    Stop();
    Start();
    engine::GameObject* zone = Find("BuyingZone_3");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetComponent<prison::BuyingZone>()->CurrentCost(), 80);
    EXPECT_FALSE(Find("PrisonCell1")->activeInHierarchy());
    // The start pile was never collected: it still holds the first cell's price.
    EXPECT_EQ(Pile(*this, *engine, "MoneyKeeper_4")->Money(), 100);
}

} // namespace
