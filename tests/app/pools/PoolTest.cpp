/*
 * Checks a pool that fills itself on creation and keeps its copies as children of its own object,
 * named by the order they were made. It tracks all copies, those handed out and those waiting;
 * Get, Return and Remove move copies between these lists, and the PoolableElement on a copy passes
 * requests on to its pool. Notified components write to one shared journal, which gives the tests
 * the order of notifications and the active state at that moment. Destroyed copies leave only at
 * the next engine step, so tests step before they count children.
 */
#include "app/pools/Pool.h"

#include "app/pools/PoolTestSupport.h"
#include "app/pools/PoolableElement.h"

#include <gtest/gtest.h>

namespace {

using Marlin::Pool;
using Marlin::PoolableElement;
using pool_test::Journal;
using pool_test::Notified;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterTemplate("Coin", [this](engine::GameObject& root) {
            // Root and child write to the same journal, so a call that reached the child would add
            // a line and break the exact comparisons.
            root.AddComponent<Notified>(&journal);
            // A child's controls are not the copy's own and are never called.
            root.scene().CreateObject("shine", &root).AddComponent<Notified>(&journal);
        });
    }
    // Turns a list into names so that its order can be compared. It follows each Ref, so the items
    // must be alive.
    std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) {
            names.push_back(item->name());
        }
        return names;
    }
    engine::Engine engine;
    Journal journal;
};

TEST_F(PoolTest, FreshPoolOwnsInactiveIndexedCopiesAndGrowsWithoutBound) {
    // No engine step is needed; the ten copies are there when Create returns.
    Pool& pool = Pool::Create("Coin", 10, "Coins");
    EXPECT_EQ(pool.gameObject().name(), "Coins");
    ASSERT_EQ(pool.gameObject().childCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        engine::GameObject& copy = pool.gameObject().GetChild(i);
        EXPECT_EQ(copy.name(), "Pooled_Coin_" + std::to_string(i));
        EXPECT_FALSE(copy.activeSelf());
        ASSERT_NE(copy.GetComponent<PoolableElement>(), nullptr);
        EXPECT_EQ(copy.GetComponent<PoolableElement>()->Pool(), &pool);
    }
    EXPECT_EQ(pool.InactiveItems().size(), 10u);
    EXPECT_TRUE(journal.lines.empty()); // making copies is not handing them out

    std::vector<std::string> handedOut;
    // Eleven requests for ten copies: the first ten empty the waiting list from index 9 down to 0,
    // and the last has to make index 10.
    for (int i = 0; i < 11; ++i) {
        engine::GameObject* copy = pool.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
        handedOut.push_back(copy->name());
    }
    EXPECT_EQ(handedOut.front(), "Pooled_Coin_9"); // the last waiting copy first
    EXPECT_EQ(handedOut.back(), "Pooled_Coin_10");
    EXPECT_EQ(pool.AllItems().size(), 11u);
    EXPECT_EQ(pool.ActiveItems().size(), 11u);
    EXPECT_TRUE(pool.InactiveItems().empty());
}

TEST_F(PoolTest, GetHandsOutTheMostRecentlyReturnedCopy) {
    // Nothing is waiting at first, so the two Gets make copies 0 and 1.
    Pool& pool = Pool::Create("Coin", 0, "Coins");
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    EXPECT_TRUE(pool.Return(*a));
    EXPECT_TRUE(pool.Return(*b));
    // Waiting copies are listed in the order they came back, and Get takes from the end, so b
    // comes out before a.
    EXPECT_EQ(Names(pool.InactiveItems()), (std::vector<std::string>{"Pooled_Coin_0", "Pooled_Coin_1"}));
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.AllItems().size(), 2u);
}

TEST_F(PoolTest, NotificationsFollowTheActiveStateOnTheCopysOwnObject) {
    Pool& pool = Pool::Create("Coin", 1, "Coins");
    engine::GameObject* copy = pool.Get();
    std::vector<std::string> events;
    auto& element = *copy->GetComponent<PoolableElement>();
    // Subscribed after the first Get, so events misses that activation, and the journal ends up
    // with three lines against two here.
    element.OnActivatedEvent().Subscribe([&] { events.push_back("activated"); });
    element.OnDeactivatedEvent().Subscribe([&] { events.push_back("deactivated"); });
    EXPECT_TRUE(pool.Return(*copy));
    EXPECT_EQ(pool.Get(), copy);
    // The state in each line shows that the object is switched before its components are told:
    // "off" already sees it inactive.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"on Pooled_Coin_0 active", "off Pooled_Coin_0 inactive",
                                        "on Pooled_Coin_0 active"}));
    EXPECT_EQ(events, (std::vector<std::string>{"deactivated", "activated"}));
}

TEST_F(PoolTest, ReturnOfAnythingNotHandedOutAnswersFalseAndRaisesNothing) {
    Pool& pool = Pool::Create("Coin", 2, "Coins");
    engine::GameObject* copy = pool.Get();
    ASSERT_TRUE(pool.Return(*copy));
    // Drops the lines from the valid round trip, so what remains comes from the calls below.
    journal.lines.clear();
    EXPECT_FALSE(pool.Return(*copy));                                  // already waiting
    EXPECT_FALSE(pool.Return(engine.activeScene().CreateObject("x"))); // not the pool's
    Pool& other = Pool::Create("Coin", 0, "Other");
    // The inner Get is a real request to the first pool. It accounts for the single journal line
    // and the one active item checked next, and the refusal leaves that copy handed out.
    EXPECT_FALSE(other.Return(*pool.Get()));                                         // another pool's copy
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"on Pooled_Coin_1 active"})); // the last waiting copy
    EXPECT_EQ(pool.ActiveItems().size(), 1u);
}

TEST_F(PoolTest, RemoveRaisesTheDeactivationThenDestroysTheCopy) {
    Pool& pool = Pool::Create("Coin", 0, "Coins");
    engine::GameObject* copy = pool.Get();
    // Taken now because the plain pointer must not be followed after the step below has destroyed
    // the copy.
    engine::Ref<engine::GameObject> ref(copy);
    bool aliveWhenNotified = false;
    // Listeners may still use the copy, so the event has to come before destruction is even
    // requested.
    copy->GetComponent<PoolableElement>()->OnDeactivatedEvent().Subscribe(
        [&] { aliveWhenNotified = ref.IsAlive() && !ref->isDestroyRequested(); });
    EXPECT_TRUE(pool.Remove(*copy));
    EXPECT_TRUE(aliveWhenNotified);
    EXPECT_TRUE(pool.AllItems().empty());
    EXPECT_TRUE(pool.InactiveItems().empty());
    // The object still exists until the step, so it can be passed in again; the pool has simply
    // stopped tracking it.
    EXPECT_FALSE(pool.Remove(*copy)); // no longer the pool's
    engine.Step(0.02f);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(pool.gameObject().childCount(), 0u);
}

TEST_F(PoolTest, ReturnAllAndRemoveAllWalkTheirListsInOrder) {
    Pool& pool = Pool::Create("Coin", 1, "Coins");
    pool.Get();
    pool.Get();
    pool.Get();
    journal.lines.clear();
    pool.ReturnAll();
    // The first Get used the copy made at creation and the other two made copies 1 and 2.
    // ReturnAll goes through them in the order they were handed out.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"off Pooled_Coin_0 inactive", "off Pooled_Coin_1 inactive",
                                        "off Pooled_Coin_2 inactive"}));
    EXPECT_TRUE(pool.ActiveItems().empty());
    pool.Get(); // Pooled_Coin_2 goes out again
    journal.lines.clear();
    pool.RemoveAll();
    // Copies 0 and 1 were waiting and had already been told, so only copy 2, which was out, hears
    // of the removal.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"off Pooled_Coin_2 inactive"}));
    EXPECT_TRUE(pool.AllItems().empty());
    engine.Step(0.02f);
    EXPECT_EQ(pool.gameObject().childCount(), 0u);
}

TEST_F(PoolTest, ElementsPassRequestsToTheirPool) {
    Pool& pool = Pool::Create("Coin", 0, "Coins");
    engine::GameObject* copy = pool.Get();
    auto& element = *copy->GetComponent<PoolableElement>();
    EXPECT_TRUE(element.Return());
    EXPECT_FALSE(element.Return());
    EXPECT_FALSE(copy->activeSelf());
    // Remove accepts a waiting copy too, so it succeeds right after Return. The second call fails
    // because the pool no longer lists the copy.
    EXPECT_TRUE(element.Remove());
    EXPECT_FALSE(element.Remove());

    // An element that no pool made answers false and does not fail.
    auto& loose = engine.activeScene().CreateObject("loose").AddComponent<PoolableElement>();
    EXPECT_EQ(loose.Pool(), nullptr);
    EXPECT_FALSE(loose.Return());
    EXPECT_FALSE(loose.Remove());
}

TEST_F(PoolTest, ElementOfADestroyedPoolHasNoPool) {
    Pool& pool = Pool::Create("Coin", 0, "Coins");
    engine::GameObject* copy = pool.Get();
    copy->SetParent(nullptr); // keep the copy when the pool goes
    auto& element = *copy->GetComponent<PoolableElement>();
    engine.Destroy(pool.gameObject());
    engine.Step(0.02f);
    // The element outlives its pool here, so it has to report null and not a dangling pointer.
    EXPECT_EQ(element.Pool(), nullptr);
    EXPECT_FALSE(element.Return());
}

TEST_F(PoolTest, PoolSetUpInTheSceneFillsAtCreationAndKeepsCopiesMadeEarlier) {
    engine.RegisterScene(
        "Level", [](engine::Scene& scene) { scene.CreateObject("Coins").AddComponent<Pool>("Coin", 3); });
    // Loading the scene is enough to fill the pool, with no step in between.
    engine.LoadScene("Level");
    engine::GameObject* coins = engine.activeScene().Find("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->childCount(), 3u);
    Pool& pool = *coins->GetComponent<Pool>();
    pool.SetInitialCount(5);
    // Fill tops up to the count and does not add that many again: three copies exist, so it makes
    // two more, with indices 3 and 4.
    pool.Fill();
    EXPECT_EQ(pool.AllItems().size(), 5u);
    EXPECT_EQ(pool.AllItems().back()->name(), "Pooled_Coin_4");
}

TEST_F(PoolTest, PoolThatCannotMakeCopiesGivesNone) {
    engine::LogCapture log;
    Pool& empty = Pool::Create("", 2, "Empty");
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get<Notified>(), nullptr);
    // Create asked for two copies and two Gets followed, yet the pool complains once.
    EXPECT_EQ(log.Count("Marlin -> Pooling -> Pool -> 'Empty' has no template and cannot make copies"), 1);
    // With a count of 0 nothing is made on creation, so the error comes from the first Get.
    Pool& unknown = Pool::Create("Nope", 0, "Unknown");
    EXPECT_EQ(unknown.Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Template 'Nope' is not registered"));
    EXPECT_TRUE(unknown.AllItems().empty());
}

TEST_F(PoolTest, CopiesDestroyedElsewhereAreForgotten) {
    Pool& pool = Pool::Create("Coin", 2, "Coins");
    // Copy 1 is last in the waiting list and would be the next one out. It is destroyed without
    // telling the pool, so Get has to skip the dead entry and hand out copy 0.
    engine.Destroy(pool.gameObject().GetChild(1));
    engine.Step(0.02f);
    engine::GameObject* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Pooled_Coin_0");
    EXPECT_EQ(pool.AllItems().size(), 1u);
    // Copy 0 is out and copy 1 is gone, so nothing is waiting and the pool has to grow.
    EXPECT_NE(pool.Get<Notified>(), nullptr); // a new copy
    EXPECT_EQ(pool.AllItems().size(), 2u);
}

} // namespace
