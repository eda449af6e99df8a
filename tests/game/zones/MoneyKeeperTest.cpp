/*
 * Tests how a MoneyKeeper stores money as banknotes and pays it to the player, along with the
 * banknote pool and the random ring points. A pile tracks its money, the models shown on its heap
 * and a count of banknotes over the heap's limit. Walking in starts a collection that pays
 * banknote by banknote, over-limit ones first, and leaving stops it. The counts live in the
 * preferences, so tests can preset them there and a rebuilt pile finds them again. The fixture's
 * received list holds the payments in order.
 */
#include "PileFixture.h"
#include "engine/core/Log.h"
#include "game/zones/CollectAnimation.h"
#include "game/zones/PoolMono.h"

#include <climits>
#include <numeric>
#include <set>
#include <tuple>

namespace {

using game_test::PileFixture;

class MoneyKeeperTest : public PileFixture {};

// ---------------------------------------------------------------- banknote values

struct ShareCase {
    const char* name;
    int money;
    // Banknotes on the heap. Together with overLimit this is the number of payments the money is
    // split into.
    int models;
    int overLimit;
    std::vector<int> payments; // in the order the banknotes fly
};

class BanknoteShares : public PileFixture, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(BanknoteShares, EachBanknoteCarriesItsShareAndTheLastTheRemainder) {
    const ShareCase& c = GetParam();
    // A capacity of 20 lies above every row's model count, so none of them is cut down.
    prison::MoneyKeeper& pile = MakePile(20);
    pile.SetMoney(c.money);
    pile.SetActiveCashModelsCount(c.models);
    // Written after the pile was made, and still counted, because the pile reads this value from
    // the preferences when it needs it. It must be in place before the player walks in.
    engine.prefs().SetInt("MoneyKeeper_1_overLimitCashCount", c.overLimit);

    Place(glm::vec3(0), true);
    Seconds(3.0);
    EXPECT_EQ(received, c.payments);
    const int paid = std::accumulate(received.begin(), received.end(), 0);
    // Also covers the row without banknotes, where nothing is paid and all 40 must remain.
    EXPECT_EQ(pile.Money(), c.money - paid);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 0);
    EXPECT_EQ(pile.OverLimitCashCount(), 0);
}

// The share is worked out anew for each banknote as remaining money over remaining banknotes,
// rounded down. 100 on three gives 33, then 67 / 2 = 33, then 34. For 2 on three it is 0, then 2 /
// 2 = 1, then 1; a share fixed at the start would give 0, 0, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BanknoteShares,
    ::testing::Values(
        ShareCase{"HundredOnThree", 100, 3, 0, {33, 33, 34}}, ShareCase{"SevenOnThree", 7, 3, 0, {2, 2, 3}},
        ShareCase{"LessMoneyThanBanknotes", 2, 3, 0, {0, 1, 1}},
        ShareCase{"OverLimitShareAlike", 120, 10, 2, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        ShareCase{"OverLimitOnly", 50, 0, 2, {25, 25}},
        // No banknote to pay: the money stays on the pile.
        ShareCase{"MoneyWithoutBanknotes", 40, 0, 0, {}}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- heap and over-limit order

TEST_F(MoneyKeeperTest, TwelvePaymentsOnTenModelsShowTenKeepTwoOverTheLimitAndPayThoseFirst) {
    prison::MoneyKeeper& pile = MakePile(10);
    for (int i = 0; i < 12; ++i) {
        pile.AddMoneyWithAnimation(10, glm::vec3(3, 1, 0));
    }
    // Half a second or so for the banknotes to arrive before the heap is counted.
    Frames(30);
    EXPECT_EQ(ShownModels(pile), 10);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 10);
    EXPECT_EQ(pile.OverLimitCashCount(), 2);
    EXPECT_EQ(pile.Money(), 120);

    // Frame by frame: first the two over-limit banknotes (the heap keeps its ten), then the models
    // from the top down.
    std::vector<std::string> order;
    // Both counts are taken before the player enters, so a banknote paid by the entry itself is
    // noticed in the first pass of the loop.
    int lastOver = pile.OverLimitCashCount();
    int lastShown = pile.ActiveCashModelsCount();
    Place(glm::vec3(0), true);
    // The frame limit ends the loop if payments stall; the comparison of the order then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 200 && order.size() < 12; ++frame) {
        if (pile.OverLimitCashCount() < lastOver) {
            order.push_back("over");
            EXPECT_EQ(ShownModels(pile), 10);
        }
        if (pile.ActiveCashModelsCount() < lastShown) {
            // The model paid is the highest one still waiting on the heap.
            int waiting = 0;
            // A paid model is still active while it flies, so it is left out by its running
            // animation. With nine still waiting, the one just paid was the tenth.
            for (const auto& cash : pile.cashModels) {
                waiting += cash->gameObject().activeSelf() && !cash->CollectAnim()->IsPlaying() ? 1 : 0;
            }
            order.push_back("model" + std::to_string(waiting + 1));
        }
        // Remembered before the next frame is stepped, so the next pass sees just what that frame
        // changed.
        lastOver = pile.OverLimitCashCount();
        lastShown = pile.ActiveCashModelsCount();
        Frames(1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"over", "over", "model10", "model9", "model8", "model7",
                                               "model6", "model5", "model4", "model3", "model2", "model1"}));
    Seconds(3.0);
    EXPECT_EQ(wallet->Money(), 120);
    EXPECT_EQ(pile.Money(), 0);
    EXPECT_EQ(ShownModels(pile), 0);
}

TEST_F(MoneyKeeperTest, OverLimitBanknotesTakeOffFromThePilesOrigin) {
    prison::MoneyKeeper& pile = MakePile(1);
    pile.transform().SetPosition(glm::vec3(2, 0, 0));
    // Fills the only place on the heap, so the next banknote has to go over the limit.
    pile.AddMoney(5);
    pile.AddMoneyWithAnimation(5, glm::vec3(0, 3, 0));
    ASSERT_EQ(pile.OverLimitCashCount(), 1);
    Place(glm::vec3(2, 0, 0), true);
    // A loose banknote is now out of the pool, put on the origin before its flight.
    int loose = 0;
    for (std::size_t i = 0; i < pile.gameObject().childCount(); ++i) {
        engine::GameObject& child = pile.gameObject().GetChild(i);
        auto* cash = child.GetComponent<prison::Cash>();
        // Skips children that are no banknotes, unused pool copies and the heap's own model, which
        // leaves the banknotes taken out for an over-limit payment.
        if (cash != nullptr && child.activeSelf() && cash != pile.cashModels[0].Get()) {
            ++loose;
            EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(2, 0, 0)), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(loose, 1);
}

TEST_F(MoneyKeeperTest, PaymentsGoSlightlyFasterEachTimeDownToTheFloor) {
    prison::MoneyKeeper& pile = MakePile(4);
    pile.SetMoney(40);
    // 30 over the limit and 4 on the heap make 34 payments, enough for the wait to shrink to its
    // lower bound.
    engine.prefs().SetInt("MoneyKeeper_1_overLimitCashCount", 30);
    pile.SetActiveCashModelsCount(4);
    Place(glm::vec3(0), true);
    // Time zero stands for the banknote paid on entry. It is already in received when seen is set
    // below, so it is not recorded twice, and 33 more make up the 34.
    std::vector<double> at{0.0};
    double t = 0;
    std::size_t seen = received.size();
    while (t < 5.0 && received.size() < 34) {
        Frames(1);
        t += kFrame;
        // A frame may bring several payments; each gets its own entry with the same time.
        while (seen < received.size()) {
            at.push_back(t);
            ++seen;
        }
    }
    ASSERT_EQ(at.size(), 34u);
    // 0.1, 0.095, ... as waits of whole frames: the gaps never grow and end at a frame.
    for (std::size_t i = 2; i < at.size(); ++i) {
        // Starts at index 2 because two gaps need three times. The small allowance covers rounding
        // in the summed time.
        EXPECT_LE(at[i] - at[i - 1], at[i - 1] - at[i - 2] + 1e-9) << "payment " << i;
    }
    EXPECT_NEAR(at[1] - at[0], 0.1, 0.011);
    EXPECT_NEAR(at.back() - at[at.size() - 2], kFrame, 1e-4);
}

// ---------------------------------------------------------------- walking in and out

TEST_F(MoneyKeeperTest, WalkingIntoAnEmptyPileStartsNothing) {
    // Capturing starts before the pile exists. The routine's name in the log marks the start of a
    // collection, so its absence shows that none began.
    engine::LogCapture log;
    prison::MoneyKeeper& pile = MakePile(6);
    Place(glm::vec3(0), true);
    Frames(10);
    EXPECT_FALSE(pile.IsCollecting());
    EXPECT_FALSE(log.Contains("CashToPlayerRoutine"));
    EXPECT_TRUE(received.empty());
}

TEST_F(MoneyKeeperTest, WalkingOutMidwayKeepsTheRestAndWalkingInAgainCarriesOn) {
    engine::LogCapture log;
    prison::MoneyKeeper& pile = MakePile(10);
    for (int i = 0; i < 10; ++i) {
        pile.AddMoneyWithAnimation(10, glm::vec3(3, 1, 0));
    }
    Frames(30);
    Place(glm::vec3(0), true);
    EXPECT_EQ(log.Count("CashToPlayerRoutine"), 1);
    Seconds(0.25); // first banknote at once, then 0.1 and 0.095 s later
    Leave();
    // Payments fall at 0, 0.1 and 0.195 s. The fourth would come at about 0.28 s, after the player
    // has left.
    const int paid = wallet->Money();
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(pile.Money(), 100 - paid);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 7);
    // Banknotes in flight finish in this time, and the wallet must not grow any further.
    Seconds(3.0);
    EXPECT_EQ(wallet->Money(), paid);
    EXPECT_EQ(ShownModels(pile), 7);

    Place(glm::vec3(0), true);
    // A second entry starts a second routine, which goes on from the seven banknotes left.
    EXPECT_EQ(log.Count("CashToPlayerRoutine"), 2);
    Seconds(3.0);
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_EQ(pile.Money(), 0);
}

TEST_F(MoneyKeeperTest, MoneyEarnedWhileThePlayerStandsThereFliesStraightToTheWallet) {
    prison::MoneyKeeper& pile = MakePile(10);
    Place(glm::vec3(0), false);
    pile.AddMoneyWithAnimation(50, glm::vec3(3, 1, 0));
    // Checked without stepping a frame: the money reaches the wallet during the call and is not
    // laid on the pile in between.
    EXPECT_EQ(wallet->Money(), 50);
    EXPECT_EQ(pile.Money(), 0);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 0);
    EXPECT_EQ(ShownModels(pile), 0);
}

TEST_F(MoneyKeeperTest, AddMoneyWhileThePlayerStandsThereStartsTheCollection) {
    prison::MoneyKeeper& pile = MakePile(10);
    Place(glm::vec3(0), false);
    pile.AddMoney(30);
    // Unlike the animated payment above, this money goes onto the pile first and is then collected
    // over time.
    EXPECT_TRUE(pile.IsCollecting());
    Seconds(1.0);
    EXPECT_EQ(wallet->Money(), 30);
}

// ---------------------------------------------------------------- counts

TEST_F(MoneyKeeperTest, SettingMoreModelsThanTheHeapHoldsShowsAllAndStoresTheCapacity) {
    prison::MoneyKeeper& pile = MakePile(12);
    pile.SetActiveCashModelsCount(16);
    EXPECT_EQ(ShownModels(pile), 12);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 12);
    // Each on its own place in the heap: 2 x 2 stacks, three layers.
    std::set<std::tuple<float, float, float>> places;
    // Equal places would fall together in the set, so twelve entries mean twelve different places.
    // Tuples are used because glm::vec3 has no ordering.
    for (const auto& cash : pile.cashModels) {
        const glm::vec3 at = cash->transform().localPosition();
        places.emplace(at.x, at.y, at.z);
    }
    EXPECT_EQ(places.size(), 12u);
    // With four banknotes to a layer, index 11 lies in the third layer and index 0 in the first:
    // two steps of 0.12 m.
    EXPECT_NEAR(pile.cashModels[11]->transform().localPosition().y -
                    pile.cashModels[0]->transform().localPosition().y,
                0.24f, 1e-5f);
    // The count is held at both ends: 16 became the capacity of 12, and -3 becomes 0.
    pile.SetActiveCashModelsCount(-3);
    EXPECT_EQ(ShownModels(pile), 0);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 0);
}

TEST_F(MoneyKeeperTest, MoneyIsNeverStoredBelowZero) {
    prison::MoneyKeeper& pile = MakePile(2);
    pile.SetMoney(-40);
    EXPECT_EQ(pile.Money(), 0);
    EXPECT_FALSE(pile.HasMoney());
}

TEST_F(MoneyKeeperTest, MoneyAndTheOverLimitCountStopAtTheIntBoundInsteadOfWrapping) {
    prison::MoneyKeeper& pile = MakePile(1);
    pile.AddMoney(INT_MAX - 10);
    // The sum would pass INT_MAX by 90, so it has to be capped and not added plainly.
    pile.AddMoney(100);
    EXPECT_EQ(pile.Money(), INT_MAX);
    pile.AddMoneyWithAnimation(INT_MAX, glm::vec3(0, 1, 0));
    EXPECT_EQ(pile.Money(), INT_MAX);

    engine.prefs().SetInt("MoneyKeeper_1_overLimitCashCount", INT_MAX - 1);
    // The single place on the heap is already taken, so both banknotes go over the limit. The
    // first brings the count to INT_MAX, the second must leave it there.
    pile.AddMoneyWithAnimation(1, glm::vec3(0, 1, 0));
    pile.AddMoneyWithAnimation(1, glm::vec3(0, 1, 0));
    EXPECT_EQ(pile.OverLimitCashCount(), INT_MAX);
    // A saturated count beside a shown model is summed without overflow: INT_MAX over INT_MAX + 1.
    EXPECT_EQ(pile.GetMoneyPerCash(), 0);
}

TEST_F(MoneyKeeperTest, AfterARestartAPileShowsTheSameModelsAndHoldsTheSameMoney) {
    prison::MoneyKeeper& pile = MakePile(8);
    for (int i = 0; i < 11; ++i) {
        pile.AddMoneyWithAnimation(7, glm::vec3(3, 1, 0));
    }
    Frames(30);
    // Only the preferences carry over to the new pile. 11 payments of 7 make 77, shown as 8 models
    // with 3 over the limit.
    engine.DestroyImmediate(pile.gameObject());

    prison::MoneyKeeper& again = MakePile(8);
    EXPECT_EQ(again.Money(), 77);
    EXPECT_EQ(ShownModels(again), 8);
    EXPECT_EQ(again.OverLimitCashCount(), 3);
    Place(glm::vec3(0), true);
    Seconds(3.0);
    EXPECT_EQ(wallet->Money(), 77);
}

TEST_F(MoneyKeeperTest, AnEmptyPileShowsNothingAfterARestartWhateverTheStoredCount) {
    // Stored before the pile is made, since it is read at creation. Without money to go with it,
    // the count of 5 must not show any models.
    engine.prefs().SetInt("MoneyKeeper_1_cashModelsCount", 5);
    prison::MoneyKeeper& pile = MakePile(8);
    EXPECT_EQ(pile.ActiveCashModelsCount(), 0);
    EXPECT_EQ(ShownModels(pile), 0);
}

// ---------------------------------------------------------------- the pool and the ring

class PoolTest : public game_test::ZoneFixture {};

TEST_F(PoolTest, AFreedCopyIsHandedOutAgainBeforeANewOneIsMade) {
    auto& container = scene().CreateObject("Container");
    prison::PoolMono<prison::Cash> pool(prison::zone_templates::kBanknote, 5, container, true);
    std::vector<prison::Cash*> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(pool.GetFreeElement());
    }
    // Switching the object off is all it takes to give a copy back. Two untouched copies are free
    // as well, so getting this one shows that the search begins at the front.
    taken[1]->gameObject().SetActive(false);
    EXPECT_EQ(pool.GetFreeElement(), taken[1]);
    EXPECT_EQ(pool.size(), 5u);
}

TEST_F(PoolTest, AFullPoolThatMayGrowMakesASixthActiveCopy) {
    auto& container = scene().CreateObject("Container");
    prison::PoolMono<prison::Cash> pool(prison::zone_templates::kBanknote, 5, container, true);
    for (int i = 0; i < 5; ++i) {
        // Nothing is handed back, so the five copies made at the start are all in use after this
        // loop.
        ASSERT_TRUE(pool.GetFreeElement()->gameObject().activeInHierarchy());
    }
    prison::Cash* sixth = pool.GetFreeElement();
    ASSERT_NE(sixth, nullptr);
    EXPECT_TRUE(sixth->gameObject().activeInHierarchy());
    EXPECT_EQ(pool.size(), 6u);
    // A copy added later has the same parent as the first five.
    EXPECT_EQ(sixth->gameObject().parent(), &container);
}

TEST_F(PoolTest, AFullPoolThatMayNotGrowSaysSoAndGivesNothing) {
    engine::LogCapture log;
    auto& container = scene().CreateObject("Container");
    prison::PoolMono<prison::Cash> pool(prison::zone_templates::kBanknote, 1, container, false);
    ASSERT_NE(pool.GetFreeElement(), nullptr);
    // Callers of a pool that may not grow must be ready for null.
    EXPECT_EQ(pool.GetFreeElement(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "There is no free elements in pool on type prison::Cash"));
}

TEST(CircleTest, RandomRingPointsLieOnTheRingWithinHalfTheWidth) {
    // A fixed seed keeps the points the same on every run.
    engine::Random random(7);
    int sides[4] = {};
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 p = prison::GetRandomCirclePos(random, 1.0f, 1.0f / 6.0f);
        // A width of 1/6 allows 1/12 to either side, so lengths run from 11/12 to 13/12.
        EXPECT_NEAR(glm::length(p), 1.0f, 1.0f / 12.0f + 1e-5f);
        // Turns the signs into a quadrant index: x adds 1 and y adds 2, which gives 0 to 3.
        ++sides[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0)];
    }
    for (int side : sides) {
        // An even spread would put 500 points in each quadrant. The lower limit catches lopsided
        // angles without demanding exact balance.
        EXPECT_GT(side, 350);
    }
}

TEST_F(MoneyKeeperTest, ABanknoteFliesOverThePlayerAndComesBackUnderThePileHiddenAndFullSize) {
    prison::MoneyKeeper& pile = MakePile(1);
    pile.AddMoney(5);
    prison::Cash& note = *pile.cashModels[0];
    Place(glm::vec3(0.5f, 0, 0), true);
    Seconds(0.35);
    // In flight the note hangs under the player. Afterwards its parent and scale must be back to
    // normal, because the same model serves the heap again.
    EXPECT_EQ(note.gameObject().parent(), &player->gameObject());
    Seconds(2.0);
    EXPECT_FALSE(note.gameObject().activeSelf());
    EXPECT_EQ(note.gameObject().parent(), &pile.gameObject());
    EXPECT_EQ(note.transform().localScale(), glm::vec3(1.0f));
}

} // namespace
