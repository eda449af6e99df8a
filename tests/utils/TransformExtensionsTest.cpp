/*
 * Checks a helper that lists the direct children of a transform as transforms, game objects or
 * components of a chosen type, with or without the inactive ones. The fixture builds one small
 * tree for each test, and results are turned into lists of names, so one comparison covers both
 * content and order.
 */
#include "utils/TransformExtensions.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using Driftwood::Extensions::TransformExtensions::GetChildren;

struct Marker : engine::Component {};

template <class T> std::vector<std::string> Names(const std::vector<T*>& items) {
    std::vector<std::string> names;
    for (T* item : items) {
        // Decided at compile time, so a type needs only the members that its own branch calls.
        if constexpr (std::is_same_v<T, engine::Transform>) {
            names.push_back(item->gameObject().name());
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            names.push_back(item->name());
        } else {
            names.push_back(item->gameObject().name());
        }
    }
    return names;
}

// root: a (Marker), b (inactive, Marker), c, d -> grandchild (Marker)
class Children : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.activeScene();
        root = &scene.CreateObject("root");
        scene.CreateObject("a", root).AddComponent<Marker>();
        auto& b = scene.CreateObject("b", root);
        b.AddComponent<Marker>();
        // Switched off after it got its Marker, so that only the active flag can keep it out of
        // the Marker results.
        b.SetActive(false);
        scene.CreateObject("c", root);
        auto& d = scene.CreateObject("d", root);
        // Carries a Marker on purpose: a search that went deeper than one level would return it.
        scene.CreateObject("grandchild", &d).AddComponent<Marker>();
    }
    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

TEST_F(Children, DirectChildrenInOrderWithInactiveOnesOnlyWhenAsked) {
    using Expected = std::vector<std::string>;
    EXPECT_EQ(Names(GetChildren<engine::Transform>(root->transform(), false)), (Expected{"a", "c", "d"}));
    EXPECT_EQ(Names(GetChildren<engine::Transform>(root->transform(), true)), (Expected{"a", "b", "c", "d"}));
    EXPECT_EQ(Names(GetChildren<engine::GameObject>(root->transform(), true)),
              (Expected{"a", "b", "c", "d"}));
    // As a component: children without one are left out, grandchildren are never visited.
    EXPECT_EQ(Names(GetChildren<Marker>(root->transform(), false)), (Expected{"a"}));
    EXPECT_EQ(Names(GetChildren<Marker>(root->transform(), true)), (Expected{"a", "b"}));
}

TEST_F(Children, OnlyTheChildsOwnActiveFlagCounts) {
    // Switching the root off makes all its children inactive in the hierarchy, yet a, c and d are
    // still listed because their own flags are on. Only b is left out.
    root->SetActive(false);
    EXPECT_EQ(Names(GetChildren<engine::Transform>(root->transform(), false)),
              (std::vector<std::string>{"a", "c", "d"}));
}

} // namespace
