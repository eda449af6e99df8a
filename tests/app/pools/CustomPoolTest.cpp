/*
 * Checks a pool that lends out copies of a registered template and takes them back for reuse. The
 * first waiting copies are made in the first engine step, so a test that never steps starts with
 * none and has Get make them on demand. Get moves a copy to the active list and turns its object
 * on, and Return and ReturnAll reverse that. The CustomPooledObject on a copy remembers its pool
 * and whether it is handed out.
 */
#include "app/pools/CustomPool.h"

#include "app/pools/PoolTestSupport.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using Driftwood::Pooling::CustomPool;
using Driftwood::Pooling::CustomPooledObject;

class CustomPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This template has no CustomPooledObject, so the pool has to add one to each copy.
        // "Marked" brings its own, for the test that no second one is added.
        engine.RegisterTemplate("Text",
                                [](engine::GameObject& root) { root.AddComponent<pool_test::Lively>(); });
        engine.RegisterTemplate("Marked",
                                [](engine::GameObject& root) { root.AddComponent<CustomPooledObject>(); });
        // No count is given, so the pool's default applies, which the first test finds to be 4.
        // The engine owns the component and pool only points to it.
        pool = &engine.activeScene().CreateObject("Texts").AddComponent<CustomPool>("Text");
    }
    engine::Engine engine;
    CustomPool* pool = nullptr;
};

TEST_F(CustomPoolTest, MakesItsWaitingCopiesBeforeTheFirstFrame) {
    EXPECT_EQ(pool->gameObject().childCount(), 0u);
    engine.Step(0.02f);
    ASSERT_EQ(pool->InactiveObjects().size(), 4u);
    for (const auto& copy : pool->InactiveObjects()) {
        EXPECT_FALSE(copy->gameObject().activeSelf());
        EXPECT_FALSE(copy->IsActive());
        EXPECT_EQ(copy->Pool(), pool);
        EXPECT_EQ(copy->gameObject().parent(), &pool->gameObject());
    }
    // Read before Get, which takes from the end of the list and shortens it.
    CustomPooledObject* last = pool->InactiveObjects().back().Get();
    CustomPooledObject* taken = pool->Get();
    EXPECT_EQ(taken, last);
    EXPECT_TRUE(taken->IsActive());
    EXPECT_TRUE(taken->gameObject().activeSelf());
    EXPECT_EQ(pool->InactiveObjects().size(), 3u);
}

TEST_F(CustomPoolTest, GetPlacesTheCopy) {
    const glm::vec3 where(1, 2, 3);
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Moves the pool off the origin to show that positions are in world space. Placed relative to
    // the pool, the copy would land at (11, 2, 3).
    pool->transform().SetPosition({10, 0, 0});

    CustomPooledObject* atPosition = pool->Get(where);
    EXPECT_NEAR(glm::distance(atPosition->transform().position(), where), 0.0f, 1e-5f);

    CustomPooledObject* turned = pool->Get(where, turn);
    EXPECT_NEAR(glm::distance(turned->transform().position(), where), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::abs(glm::dot(turned->transform().rotation(), turn)), 0.9999f);

    auto& holder = engine.activeScene().CreateObject("holder");
    holder.transform().SetPosition({0, 5, 0});
    // With a parent, position and rotation are local to it. The holder stands at (0, 5, 0), so (1,
    // 2, 3) ends up at (1, 7, 3) in the world.
    CustomPooledObject* held = pool->Get(where, turn, &holder.transform());
    EXPECT_EQ(held->gameObject().parent(), &holder);
    EXPECT_NEAR(glm::distance(held->transform().localPosition(), where), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(held->transform().position(), glm::vec3(1, 7, 3)), 0.0f, 1e-5f);

    pool_test::Lively* lively = pool->Get<pool_test::Lively>(where);
    ASSERT_NE(lively, nullptr);
    EXPECT_TRUE(lively->gameObject().GetComponent<CustomPooledObject>()->IsActive());
    EXPECT_EQ(pool->ActiveObjects().size(), 4u);
}

TEST_F(CustomPoolTest, ReturnAllReturnsEveryActiveCopy) {
    CustomPooledObject* a = pool->Get();
    CustomPooledObject* b = pool->Get();
    CustomPooledObject* c = pool->Get();
    pool->ReturnAll();
    for (CustomPooledObject* copy : {a, b, c}) {
        EXPECT_FALSE(copy->IsActive());
        EXPECT_FALSE(copy->gameObject().activeSelf());
    }
    EXPECT_TRUE(pool->ActiveObjects().empty());
    EXPECT_EQ(pool->InactiveObjects().size(), 3u);
    // The copies went back in the order they were handed out, so c is last in the waiting list and
    // comes out first.
    EXPECT_EQ(pool->Get(), c);
}

TEST_F(CustomPoolTest, OnlyActiveCopiesAreTakenBack) {
    CustomPooledObject* copy = pool->Get();
    copy->Return();
    EXPECT_FALSE(copy->IsActive());
    copy->gameObject().SetActive(true); // someone else turns it on: still not handed out
    // The copy is already waiting, so the call does nothing. Taking it back again would list it
    // twice, and two callers could then be given the same object.
    pool->Return(*copy);
    EXPECT_TRUE(copy->gameObject().activeSelf());
    EXPECT_EQ(pool->InactiveObjects().size(), 1u);

    auto& stranger = engine.activeScene().CreateObject("stranger").AddComponent<CustomPooledObject>();
    // Carrying a CustomPooledObject is not enough; the pool takes back only copies it has handed
    // out itself.
    pool->Return(stranger);
    stranger.Return(); // no pool: nothing
    EXPECT_TRUE(stranger.gameObject().activeSelf());
    EXPECT_EQ(pool->InactiveObjects().size(), 1u);
}

TEST_F(CustomPoolTest, TemplatesMarkerIsUsedRatherThanASecondOne) {
    // A count of 0 leaves nothing waiting, so the Get below has to make the copy.
    auto& marked = engine.activeScene().CreateObject("Marked").AddComponent<CustomPool>("Marked", 0);
    CustomPooledObject* copy = marked.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().GetComponents<CustomPooledObject>().size(), 1u);
    EXPECT_EQ(copy->Pool(), &marked);
}

TEST_F(CustomPoolTest, PoolWithoutATemplateGivesNone) {
    auto& empty = engine.activeScene().CreateObject("Empty").AddComponent<CustomPool>();
    engine::LogCapture log;
    engine.Step(0.02f);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get<pool_test::Lively>(glm::vec3(0)), nullptr);
    // One line for a step and two failed Gets, so a broken pool does not flood the log.
    EXPECT_EQ(
        log.Count("Driftwood -> Pooling -> CustomPool -> 'Empty' has no template and cannot make copies"), 1);
}

} // namespace
