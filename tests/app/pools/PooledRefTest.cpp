/*
 * Checks that a PooledRef stops giving its object once a pool takes the copy back or the engine
 * destroys it, even if the same copy is handed out again. The fixture registers a Coin template
 * and lets its PoolKind build a PoolDriver, so the same tests run over both pools through two
 * callbacks. The last test does without a pool.
 */
#include "app/pools/PooledRef.h"

#include "app/pools/CustomPool.h"
#include "app/pools/Pool.h"
#include "app/pools/PoolTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Marlin::PooledRef;

// The interface a gameplay handle would be kept as.
class ICoin {
public:
    virtual ~ICoin() = default;
    virtual int Value() const = 0;
};
// ICoin is a second base beside Component, so a handle kept as ICoin has a type that knows nothing
// of components.
struct Coin : engine::Component, ICoin {
    int Value() const override { return 5; }
};

// Hands out one copy and takes it back, through one kind of pool.
struct PoolDriver {
    std::function<Coin*()> get;
    std::function<void(Coin&)> giveBack;
};

struct PoolKind {
    const char* name;
    std::function<PoolDriver(engine::Engine&)> make;
};
void PrintTo(const PoolKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PooledRefTest : public ::testing::TestWithParam<PoolKind> {
protected:
    void SetUp() override {
        // Both kinds of pool name their template "Coin", so it is registered before make runs.
        engine.RegisterTemplate("Coin", [](engine::GameObject& root) { root.AddComponent<Coin>(); });
        pool = GetParam().make(engine);
    }
    engine::Engine engine;
    // Declared after the engine, so the callbacks, which hold raw pool pointers, are destroyed
    // first.
    PoolDriver pool;
};

TEST_P(PooledRefTest, HandleFromAnEarlierLifeReadsAsNoneAfterTheCopyIsReused) {
    Coin* coin = pool.get();
    ASSERT_NE(coin, nullptr);
    PooledRef<Coin> kept(coin);
    PooledRef<ICoin> keptAsInterface(static_cast<ICoin*>(coin));
    PooledRef<engine::GameObject> keptObject(coin->gameObject());
    EXPECT_EQ(kept.Get(), coin);
    EXPECT_EQ(keptAsInterface->Value(), 5);
    EXPECT_EQ(keptObject.Get(), &coin->gameObject());

    pool.giveBack(*coin);
    EXPECT_EQ(kept, nullptr);
    EXPECT_FALSE(keptAsInterface);
    EXPECT_EQ(keptObject.Get(), nullptr);

    Coin* again = pool.get();
    // The address must match for the checks below to prove anything: a plain pointer would now
    // look valid again.
    ASSERT_EQ(again, coin); // the same copy, in its next life
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(keptAsInterface.Get(), nullptr);
    EXPECT_EQ(keptObject.Get(), nullptr);
    PooledRef<ICoin> fresh(static_cast<ICoin*>(again));
    EXPECT_EQ(fresh->Value(), 5);
    // A handle to the concrete type converts to one to the interface and stays live.
    PooledRef<ICoin> widened = PooledRef<Coin>(again);
    EXPECT_TRUE(widened);
}

TEST_P(PooledRefTest, HandleReadsAsNoneOnceTheCopyIsDestroyed) {
    Coin* coin = pool.get();
    ASSERT_NE(coin, nullptr);
    PooledRef<Coin> kept(coin);
    engine.Destroy(coin->gameObject());
    // The handle is read only after a step, so nothing is claimed about its value between Destroy
    // and the next frame.
    engine.Step(0.02f);
    EXPECT_EQ(kept.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, PooledRefTest,
    ::testing::Values(
        PoolKind{"Pool",
                 [](engine::Engine&) {
                     Marlin::Pool* p = &Marlin::Pool::Create("Coin", 1, "Coins");
                     return PoolDriver{[p] { return p->Get<Coin>(); },
                                       [p](Coin& c) {
                                           p->Return(c.gameObject());
                                       }};
                 }},
        PoolKind{"CustomPool",
                 [](engine::Engine& e) {
                     auto* p =
                         &e.activeScene().CreateObject("Coins").AddComponent<Driftwood::Pooling::CustomPool>(
                             "Coin", 1);
                     e.Step(0.02f); // makes its waiting copy
                     return PoolDriver{
                         [p] { return p->Get<Coin>(); },
                         [p](Coin& c) {
                             // This pool takes back the CustomPooledObject component, not the game
                             // object, so the driver looks it up from the coin.
                             p->Return(
                                 *c.gameObject().GetComponent<Driftwood::Pooling::CustomPooledObject>());
                         }};
                 }}),
    [](const ::testing::TestParamInfo<PoolKind>& info) { return std::string(info.param.name); });

TEST(PooledRef, OnAnObjectNoPoolOwnsItReadsLikeARef) {
    engine::Engine engine;
    auto& loose = engine.activeScene().CreateObject("loose").AddComponent<Coin>();
    PooledRef<ICoin> kept(static_cast<ICoin*>(&loose));
    // Deactivating alone must leave the handle live.
    loose.gameObject().SetActive(false);
    EXPECT_TRUE(kept); // only a pool's return ends a life
    EXPECT_EQ(PooledRef<Coin>(), nullptr);
    engine.Destroy(loose.gameObject());
    engine.Step(0.02f);
    EXPECT_FALSE(kept);
}

} // namespace
