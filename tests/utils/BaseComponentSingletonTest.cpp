/*
 * Checks how a component base class keeps one registered instance per derived class, run on a real
 * engine that each test steps by hand. Two small derived classes cover two behaviours: one keeps
 * the base reactions, so a second copy is switched off and destroyed while the first moves to the
 * persistent scene, and the other overrides both reactions. Their static counters outlive a test,
 * so the fixture zeroes them before each one.
 */
#include "utils/BaseComponentSingleton.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using Driftwood::Utils::BaseComponentSingleton;

// Overrides the destroy hook alone, so the reactions to success and to a duplicate stay those of
// the base.
class Catalogue : public BaseComponentSingleton<Catalogue> {
public:
    static inline int destroyedCount = 0;

protected:
    void OnInstanceDestroy() override { ++destroyedCount; }
};

// Keeps duplicates alive and says so, and does not move to the persistent scene.
class Tolerant : public BaseComponentSingleton<Tolerant> {
public:
    static inline int duplicates = 0;

protected:
    void OnInstanceInitializedDuplicate() override { ++duplicates; }
    void OnInstanceInitializedSuccess() override {}
};

class Singleton : public ::testing::Test {
protected:
    void SetUp() override {
        Catalogue::destroyedCount = 0;
        Tolerant::duplicates = 0;
        engine.RegisterScene("Next", [](engine::Scene&) {});
    }
    engine::Engine engine;
};

TEST_F(Singleton, SecondOneRemovesItselfAndTheFirstStays) {
    auto& first = engine.activeScene().CreateObject("first").AddComponent<Catalogue>();
    EXPECT_EQ(Catalogue::Instance(), &first);
    EXPECT_NE(engine.persistentScene().Find("first"), nullptr);
    auto& secondObject = engine.activeScene().CreateObject("second");
    secondObject.AddComponent<Catalogue>();
    EXPECT_FALSE(secondObject.activeSelf());
    // Taken before the step because the step destroys the object; from then on only this reference
    // may be asked about it, not `secondObject`.
    engine::Ref<engine::GameObject> second(secondObject);
    engine.Step(0.02f);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(Catalogue::Instance(), &first);
    EXPECT_EQ(Catalogue::destroyedCount, 1); // the duplicate's hook ran too
    engine.LoadScene("Next");
    // The instance outlives the scene change because its object was moved to the persistent scene
    // when it registered.
    EXPECT_EQ(Catalogue::Instance(), &first);
}

TEST_F(Singleton, DestroyingTheInstanceClearsItAndTheNextOneRegisters) {
    auto& first = engine.activeScene().CreateObject("first").AddComponent<Catalogue>();
    engine.Destroy(first.gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(Catalogue::Instance(), nullptr);
    EXPECT_EQ(Catalogue::destroyedCount, 1);
    auto& next = engine.activeScene().CreateObject("next").AddComponent<Catalogue>();
    EXPECT_EQ(Catalogue::Instance(), &next);
}

TEST_F(Singleton, DerivedClassesChooseTheirReactions) {
    auto& first = engine.activeScene().CreateObject("first").AddComponent<Tolerant>();
    auto& secondObject = engine.activeScene().CreateObject("second");
    secondObject.AddComponent<Tolerant>();
    engine.Step(0.02f);
    EXPECT_EQ(Tolerant::duplicates, 1);
    EXPECT_TRUE(secondObject.activeSelf());
    EXPECT_EQ(Tolerant::Instance(), &first);
    // The empty success override replaces the move, so the object stays in the scene that created
    // it.
    EXPECT_EQ(engine.persistentScene().Find("first"), nullptr);
    EXPECT_NE(engine.activeScene().Find("first"), nullptr);
}

} // namespace
