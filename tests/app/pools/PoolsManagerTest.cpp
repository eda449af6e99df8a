/*
 * Checks how a PoolsManager turns a list of template names into pools and then routes copies by
 * their type string. The fixture registers templates whose root carries a Typed component, which
 * supplies the type, and a Lively component, which counts creations. A test builds its manager
 * through Make, looks pools up by type, and reads the number of pool objects after stepping a
 * frame. The creation counter is static, so it has to be reset before a test for the counts to
 * mean anything.
 */
#include "app/pools/PoolsManager.h"

#include "app/pools/PoolTestSupport.h"
#include "app/pools/PoolableElement.h"

#include <gtest/gtest.h>

namespace pool_test {

// ToString sits in the enum's own namespace so that argument-dependent lookup can find it from
// template code defined elsewhere.
enum class Loot { Coin, Gem };
inline std::string ToString(Loot loot) {
    return loot == Loot::Coin ? "coin" : "gem";
}

} // namespace pool_test

namespace {

using Marlin::PoolsManager;
using pool_test::Loot;
using pool_test::Typed;

class PoolsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool_test::Lively::created = 0;
        auto typed = [](const char* type) {
            // The pointer is captured by value; it stays valid because the callers pass string
            // literals.
            return [type](engine::GameObject& root) {
                root.AddComponent<Typed>(type);
                root.AddComponent<pool_test::Lively>();
            };
        };
        engine.RegisterTemplate("Coin", typed("coin"));
        engine.RegisterTemplate("Gem", typed("gem"));
        // Reports the same type as Gem, which gives the tests a collision between two different
        // templates.
        engine.RegisterTemplate("GemTwin", typed("gem"));
        engine.RegisterTemplate("Named", typed("Named")); // its type equals its template name
        engine.RegisterTemplate("Plain", [](engine::GameObject&) {});
    }
    PoolsManager& Make(std::vector<std::string> templates, int count = 4) {
        return engine.activeScene().CreateObject("Pools").AddComponent<PoolsManager>(std::move(templates),
                                                                                     count);
    }
    // The manager's pool objects once the frame has ended.
    std::size_t PoolObjects(const PoolsManager& manager) {
        // Destroyed objects go away when the frame ends, so counting before this step could
        // include objects already given up.
        engine.Step(0.02f);
        return manager.gameObject().childCount();
    }
    engine::Engine engine;
};

TEST_F(PoolsManagerTest, OnePoolPerTypedTemplateHandsOutCopiesByType) {
    engine::LogCapture log;
    PoolsManager& manager = Make({"Coin", "", "Gem"});
    // The empty name in the list is passed over silently: no error and no pool.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.AvailableTypes(), (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(manager.GetPrefab("coin"), "Coin");
    EXPECT_EQ(manager.GetPrefab("nothing"), "");
    Marlin::Pool* coins = manager.FindPool("coin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->gameObject().name(), "Pool");
    EXPECT_EQ(coins->gameObject().parent(), &manager.gameObject());
    // The default count of 4 is made up front and left inactive; two pools of 4 give the 8
    // creations checked next.
    EXPECT_EQ(coins->InactiveItems().size(), 4u);
    // The type was read without bringing a copy to life: only the pools' copies were created.
    EXPECT_EQ(pool_test::Lively::created, 8);
    EXPECT_EQ(PoolObjects(manager), 2u);

    engine::GameObject* coin = manager.Get("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->parent(), &coins->gameObject());
    EXPECT_EQ(manager.Get<Typed>(Loot::Gem)->TypeAsString(), "gem");
    EXPECT_EQ(manager.Get<Typed>("gem")->TypeAsString(), "gem");
    EXPECT_EQ(manager.Get("nothing"), nullptr);
    EXPECT_EQ(manager.Get<Typed>("nothing"), nullptr);

    EXPECT_TRUE(manager.Return(*coin));
    // The copy is already back in its pool, so a second return is refused.
    EXPECT_FALSE(manager.Return(*coin));
    EXPECT_FALSE(coin->activeSelf());
    // Two ways to be rejected: this object has no type at all, while the next one has a type,
    // ruby, that no pool serves.
    EXPECT_FALSE(manager.Return(engine.activeScene().CreateObject("untyped")));
    auto& stranger = engine.activeScene().CreateObject("stranger");
    stranger.AddComponent<Typed>("ruby");
    EXPECT_FALSE(manager.Return(stranger));
    EXPECT_FALSE(manager.Remove(stranger));
    // Removal also works on a copy lying idle in its pool, and shrinks the pool from 4 items to 3.
    EXPECT_TRUE(manager.Remove(*coin));
    EXPECT_EQ(coins->AllItems().size(), 3u);
}

TEST_F(PoolsManagerTest, ReturnAllAndRemoveAllCoverEveryPool) {
    PoolsManager& manager = Make({"Coin", "Gem"}, 1);
    engine::GameObject* coin = manager.Get("coin");
    engine::GameObject* gem = manager.Get("gem");
    manager.ReturnAll();
    // The copies are inspected before RemoveAll; afterwards these pointers must not be used.
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(gem->activeSelf());
    manager.RemoveAll();
    // RemoveAll empties the pools but leaves them registered, so FindPool still returns them.
    EXPECT_TRUE(manager.FindPool("coin")->AllItems().empty());
    EXPECT_TRUE(manager.FindPool("gem")->AllItems().empty());
}

TEST_F(PoolsManagerTest, ManagerWithChildrenIsDisabledAndMakesNoPools) {
    auto& object = engine.activeScene().CreateObject("Pools");
    engine.activeScene().CreateObject("leftover", &object);
    engine::LogCapture log;
    auto& manager = object.AddComponent<PoolsManager>(std::vector<std::string>{"Coin"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remove all children from this game object: Pools"));
    EXPECT_FALSE(manager.enabled());
    EXPECT_TRUE(manager.AvailableTypes().empty());
    // The one child is the leftover itself; no pool object was added beside it.
    EXPECT_EQ(PoolObjects(manager), 1u);
    EXPECT_EQ(pool_test::Lively::created, 0);
}

TEST_F(PoolsManagerTest, TemplatesThatCannotBeReachedByTypeAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> templates;
        std::vector<std::string> types;
        std::size_t poolObjects;
        const char* error;
    };
    // A template without a usable type is reported but still gets a pool object, hence 2 for Plain
    // with Coin and for Gem with GemTwin. A repeated name gets no second pool, hence 1.
    const Case cases[] = {
        {"no typed element", {"Plain", "Coin"}, {"coin"}, 2, "No type found on prefab 'Plain'"},
        {"unknown template", {"Ghost"}, {}, 1, "No type found on prefab 'Ghost'"},
        {"type taken", {"Gem", "GemTwin"}, {"gem"}, 2, "No type found on prefab 'GemTwin'"},
        {"duplicate", {"Named", "Named"}, {"Named"}, 1, "GameObject duplicate detected 'Named'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        PoolsManager& manager = Make(c.templates, 2);
        EXPECT_EQ(manager.AvailableTypes(), c.types);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(PoolObjects(manager), c.poolObjects); // an unreachable pool still exists
        // All cases share one engine, so the manager is destroyed and the frame ended before the
        // next case starts.
        engine.Destroy(manager.gameObject());
        engine.Step(0.02f);
    }
}

} // namespace
