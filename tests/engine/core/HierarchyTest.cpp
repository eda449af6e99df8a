/*
 * Checks the object tree, the transform maths and the random generator that the engine offers to
 * game code. Small trees are built in a scene, then lookups, parent changes and active flags are
 * compared with results worked out by hand. The transform cases take one point to world space and
 * back by separate routes that must agree. The random tests run generators side by side, so the
 * number and order of draws matter there.
 */
#include "engine/core/Engine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace {

// The value tells the components apart, so a lookup's result can be compared as a list of numbers.
// Arguments given to AddComponent end up in this constructor.
struct Tag : engine::Component {
    explicit Tag(int v) : value(v) {}
    int value;
};
// Not added to any object, so that a search for it has to come back empty.
struct Other : engine::Component {};

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and scene.
class Hierarchy : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene() { return engine.activeScene(); }
};

// root(1) -> [a(2) -> [a1(3)], b(inactive, 4) -> [b1(5)], c(6)]
TEST_F(Hierarchy, ComponentLookupsFollowHierarchyOrderAndActiveFlags) {
    auto& root = scene().CreateObject("root");
    auto& a = scene().CreateObject("a", &root);
    auto& a1 = scene().CreateObject("a1", &a);
    auto& b = scene().CreateObject("b", &root);
    auto& b1 = scene().CreateObject("b1", &b);
    auto& c = scene().CreateObject("c", &root);
    root.AddComponent<Tag>(1);
    a.AddComponent<Tag>(2);
    a1.AddComponent<Tag>(3);
    b.AddComponent<Tag>(4);
    b1.AddComponent<Tag>(5);
    c.AddComponent<Tag>(6);
    // Takes b1 out as well: an object counts as active only if its ancestors are active too.
    b.SetActive(false);

    auto values = [](const std::vector<Tag*>& tags) {
        std::vector<int> v;
        for (auto* t : tags) {
            v.push_back(t->value);
        }
        return v;
    };
    // Parents come before their children and siblings keep their order of creation, so a1 (3)
    // precedes c (6). The inactive branch, 4 and 5, is left out.
    EXPECT_EQ(values(root.GetComponentsInChildren<Tag>()), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(values(root.GetComponentsInChildren<Tag>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The search begins with the object itself, so a finds its own tag before that of a1.
    EXPECT_EQ(a.GetComponentInChildren<Tag>()->value, 2);
    EXPECT_EQ(b.GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Tag>(true)->value, 4);
    EXPECT_EQ(a1.GetComponentInParent<Tag>()->value, 3);
    EXPECT_EQ(a1.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(b1.GetComponentInParent<Tag>()->value, 1); // inactive b1 and b are passed over
    EXPECT_EQ(b1.GetComponentInParent<Tag>(true)->value, 5);
    // The path is relative to the object it is called on, with a slash between levels. A missing
    // step gives null.
    EXPECT_EQ(root.FindChild("a/a1"), &a1);
    EXPECT_EQ(root.FindChild("a/zz"), nullptr);
    // Searching by name also finds inactive objects, whereas the search by type below skips them.
    EXPECT_EQ(scene().Find("b1"), &b1);
    EXPECT_EQ(values(scene().FindObjectsOfType<Tag>()), (std::vector<int>{1, 2, 3, 6}));
}

TEST_F(Hierarchy, ReparentingKeepsWorldPoseAndRefusesCycles) {
    auto& p = scene().CreateObject("p");
    p.transform().SetPosition({5, 0, 0});
    p.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    p.transform().SetLocalScale({2, 2, 2});
    auto& o = scene().CreateObject("o");
    o.transform().SetPosition({5, 0, 4});

    // By default the world pose is kept and the local values are worked out anew: under a parent
    // scaled by 2, a world scale of 1 means a local scale of 0.5.
    o.SetParent(&p);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().position(), glm::vec3(5, 0, 4), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().lossyScale(), glm::vec3(1), 1e-4f)));
    // +Z of the parent points along world +X, scaled by 2: world (5,0,4) is local (-2,0,0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().localPosition(), glm::vec3(-2, 0, 0), 1e-4f)));

    engine::LogCapture log;
    // o is already a child of p, so this would close a loop. The call must leave p without a
    // parent and log an error.
    p.SetParent(&o);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "own ancestor"));

    // With false the local values are kept instead, so the local position (-2, 0, 0) becomes the
    // world position.
    o.SetParent(nullptr, false);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().position(), glm::vec3(-2, 0, 0), 1e-4f)));
    EXPECT_EQ(scene().roots().size(), 2u);
}

TEST_F(Hierarchy, ReparentingUnderInactiveParentDisables) {
    struct Counter : engine::Component {
        int enables = 0, disables = 0;
        void OnEnabled() override { ++enables; }
        void OnDisabled() override { ++disables; }
    };
    auto& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    auto& o = scene().CreateObject("o");
    // Adding the component to an active object enables it at once, so the count of enables is
    // already 1 and the return from the hidden parent makes it 2.
    auto& c = o.AddComponent<Counter>();
    o.SetParent(&hidden);
    EXPECT_EQ(c.disables, 1);
    o.SetParent(nullptr);
    EXPECT_EQ(c.enables, 2);
}

struct TransformCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    glm::vec3 parentPosition;
    glm::vec3 parentEuler;
    glm::vec3 parentScale;
    glm::vec3 localPoint;
    glm::vec3 expectedWorld;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformMath : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformMath, PointRoundTripsBetweenLocalAndWorld) {
    const TransformCase& tc = GetParam();
    engine::Engine engine;
    auto& p = engine.activeScene().CreateObject("p");
    p.transform().SetPosition(tc.parentPosition);
    p.transform().SetEulerAngles(tc.parentEuler);
    p.transform().SetLocalScale(tc.parentScale);
    // Scale is applied first, then rotation, then position. In the case "all", (1, 0, 1) doubles
    // to (2, 0, 2), a yaw of 180 turns it to (-2, 0, -2), and the parent's height gives (-2, 5,
    // -2).
    const glm::vec3 world = p.transform().TransformPoint(tc.localPoint);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(world, tc.expectedWorld, 1e-4f)))
        << world.x << "," << world.y << "," << world.z;
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(p.transform().InverseTransformPoint(world), tc.localPoint, 1e-4f)));
    // The fourth component is 1 so that the matrix also applies the translation; with 0 it would
    // transform a direction.
    const glm::vec3 viaMatrix = glm::vec3(p.transform().localToWorldMatrix() * glm::vec4(tc.localPoint, 1));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(viaMatrix, tc.expectedWorld, 1e-4f)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformMath,
    ::testing::Values(TransformCase{"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      TransformCase{"translated", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}},
                      // Yaw 90: forward (+Z) turns to +X, right (+X) to -Z.
                      TransformCase{"yaw90", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                      TransformCase{"yaw90right", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
                      // Pitch 90 about +X tips forward down.
                      TransformCase{"pitch90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
                      TransformCase{"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
                      TransformCase{"all", {0, 5, 0}, {0, 180, 0}, {2, 2, 2}, {1, 0, 1}, {-2, 5, -2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Transform, LookAtPointsForwardAtTheTargetAndEulerAnglesRoundTrip) {
    engine::Engine engine;
    auto& o = engine.activeScene().CreateObject("o");
    o.transform().SetPosition({1, 0, 1});
    o.transform().LookAt({1, 0, 5});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().forward(), glm::vec3(0, 0, 1), 1e-5f)));
    o.transform().LookAt({-3, 0, 1});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().forward(), glm::vec3(-1, 0, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().up(), glm::vec3(0, 1, 0), 1e-5f)));
    o.transform().LookAt({1, 10, 1}); // straight up: still a valid rotation
    EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().forward(), glm::vec3(0, 1, 0), 1e-5f)));

    // Angles are expected back between 0 and 360: 270 must not return as -90, nor 350 as -10.
    for (glm::vec3 euler : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)}) {
        o.transform().SetEulerAngles(euler);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(o.transform().eulerAngles(), euler, 1e-2f)))
            << euler.x << "," << euler.y << "," << euler.z;
    }
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        // The integer range leaves out its upper end, while the float range below may reach it.
        EXPECT_LT(x, 7);
        const float f = a.Range(-2.0f, 5.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 5.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
        EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        // The result is dropped on purpose: b has to make the same draws as a, or the two
        // sequences would drift apart and later comparisons fail.
        b.InsideUnitSphere();
        EXPECT_NEAR(glm::length(a.RotationUniform()), 1.0f, 1e-5f);
        b.RotationUniform();
        // A wide range makes chance matches between different seeds rare, and a single difference
        // in 1000 rounds is enough.
        const int fromC = c.Range(0, 1000000);
        const int fromA = a.Range(0, 1000000);
        EXPECT_EQ(fromA, b.Range(0, 1000000));
        differs = differs || fromA != fromC;
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(Random, IntegerRangeCoversEveryValueRoughlyEvenly) {
    engine::Random r(7);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) {
        // Relies on the upper end being left out: a result of 4 would write past the array.
        ++counts[r.Range(0, 4)];
    }
    for (int n : counts) {
        // 40000 draws over four values give about 10000 each, with a standard deviation near 87,
        // so 500 is a wide margin. The fixed seed makes the counts repeatable.
        EXPECT_NEAR(n, 10000, 500);
    }
}

} // namespace
