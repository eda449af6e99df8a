/*
 * Checks the wallet's balance, its events and its sums at the ends of the int range. The balance
 * lives in the engine's preferences under "Money", so tests set a starting balance by writing that
 * key rather than through the wallet. The fixture adds a word to one list for each event, which
 * lets a test compare both which events came and in what order.
 */
#include "game/level/MoneyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class MoneyManagerTest : public ::testing::Test {
protected:
    MoneyManagerTest() {
        wallet = &engine.persistentScene().CreateObject("MoneyManager").AddComponent<prison::MoneyManager>();
        wallet->OnMoneyAdd.Subscribe([this] { events.push_back("add"); });
        wallet->OnMoneyTaken.Subscribe([this] { events.push_back("taken"); });
        wallet->OnFailedTakeMoney.Subscribe([this] { events.push_back("failed"); });
        wallet->OnMoneyCountChanged.Subscribe([this] { events.push_back("changed"); });
    }
    engine::Engine engine;
    prison::MoneyManager* wallet = nullptr;
    std::vector<std::string> events;
};

TEST_F(MoneyManagerTest, AFreshInstallationHoldsTheStartMoneyAndSavesEveryChangeAtOnce) {
    // The 15 is a default: reading it does not write the key, which first appears with a change.
    EXPECT_EQ(wallet->Money(), 15);
    EXPECT_FALSE(engine.prefs().HasKey("Money"));
    wallet->AddMoney(10);
    EXPECT_EQ(engine.prefs().GetInt("Money"), 25);
    // No copy in memory: a value written by anyone else is what the wallet reads.
    engine.prefs().SetInt("Money", 7);
    EXPECT_EQ(wallet->Money(), 7);
}

TEST_F(MoneyManagerTest, EventsComeInOrderAndARefusedTakeChangesNothing) {
    wallet->AddMoney(1);
    EXPECT_EQ(events, (std::vector<std::string>{"add", "changed"}));
    events.clear();
    // The balance is 15 + 1 = 16, so 17 is refused by one, while taking exactly 16 succeeds and
    // leaves 0.
    EXPECT_FALSE(wallet->TryTakeMoney(17));
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(wallet->Money(), 16);
    events.clear();
    EXPECT_TRUE(wallet->TryTakeMoney(16));
    EXPECT_EQ(events, (std::vector<std::string>{"taken", "changed"}));
    EXPECT_EQ(wallet->Money(), 0);
}

// Sums beyond the int range stop at its bound instead of wrapping (a wrapped wallet would turn
// a fortune into a debt).
TEST_F(MoneyManagerTest, SumsBeyondTheIntRangeSaturate) {
    struct Case {
        int balance;
        int add;
        int expected;
    };
    // Sums within range stay exact, also below zero: -5 + 3 gives -2.
    const Case cases[] = {
        {kMax - 5, 10, kMax}, {kMax, kMax, kMax},   {kMin + 5, -10, kMin},
        {kMin, kMin, kMin},   {kMax, -1, kMax - 1}, {-5, 3, -2},
    };
    for (const Case& c : cases) {
        engine.prefs().SetInt("Money", c.balance);
        wallet->AddMoney(c.add);
        EXPECT_EQ(wallet->Money(), c.expected) << c.balance << " + " << c.add;
    }
    // A negative take adds, and saturates too.
    engine.prefs().SetInt("Money", kMax - 1);
    EXPECT_TRUE(wallet->TryTakeMoney(-5));
    EXPECT_EQ(wallet->Money(), kMax);
    engine.prefs().SetInt("Money", 0);
    // Taking kMin means adding 2147483648, one more than int can hold, so even from 0 the balance
    // stops at kMax.
    EXPECT_TRUE(wallet->TryTakeMoney(kMin));
    EXPECT_EQ(wallet->Money(), kMax);
}

} // namespace
