/*
 * Checks line and decal components on objects in a running engine, by reading back their geometry,
 * their log lines and the lists that RenderWorld keeps. The fixture creates an object in the
 * active scene, and a test adds a component to it and works with the returned reference. Setters
 * are checked without stepping the engine; only destruction is given a frame to take effect.
 * Nothing is drawn, so the expected values are worked out by hand from the object's position and
 * rotation.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::CoordinateSpace;
using engine::DecalProjector;
using engine::LineRenderer;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

class LineAndDecalTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::RenderWorld& world() { return engine.System<engine::RenderWorld>(); }
    // Makes a new object on each call. The scene owns it, so the reference holds only until the
    // object is destroyed.
    engine::GameObject& Object(const glm::vec3& position) {
        engine::GameObject& o = engine.activeScene().CreateObject("thing");
        o.transform().SetPosition(position);
        return o;
    }
};

TEST_F(LineAndDecalTest, LinePointsAreWorldOrFollowTheObject) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
    struct Case {
        CoordinateSpace space;
        // For Local, the last point (1, 0, 2) turns into (2, 0, -1), because +X becomes -Z, and
        // adding (10, 0, 0) gives (12, 0, -1). For World the object's transform is ignored.
        glm::vec3 expectedLast;
    };
    // The object sits at (10, 0, 0), turned a quarter turn about Y (+Z becomes +X).
    for (const Case& c :
         {Case{CoordinateSpace::World, {1, 0, 2}}, Case{CoordinateSpace::Local, {12, 0, -1}}}) {
        engine::GameObject& o = Object({10, 0, 0});
        o.transform().SetRotation(glm::angleAxis(kPi / 2, glm::vec3(0, 1, 0)));
        LineRenderer& line = o.AddComponent<LineRenderer>(points, c.space);
        EXPECT_EQ(line.positionCount(), 3u);
        std::vector<glm::vec3> drawn;
        line.GetWorldPositions(drawn);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_NEAR(Distance(drawn[2], c.expectedLast), 0.0f, 1e-4f);
        engine.DestroyImmediate(o);
    }
}

TEST_F(LineAndDecalTest, LinePositionsCanBeEditedAndBadIndicesChangeNothing) {
    LineRenderer& line = Object({}).AddComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 0u);
    line.SetPositions({{0, 0, 0}, {0, 1, 0}});
    line.SetPosition(1, {0, 2, 0});
    EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 2, 0));

    // Starts after the valid edits, so the two lines counted come from the write at 2 and the read
    // at 5. A bad read gives the zero vector.
    engine::LogCapture log;
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(5), glm::vec3(0));
    EXPECT_EQ(log.Count("LineRenderer: position"), 2);
    EXPECT_EQ(line.positionCount(), 2u);

    // Growing from 2 to 4 fills indices 2 and 3 with (0, 2, 0); shrinking to 1 keeps the first
    // point.
    line.SetPositionCount(4);
    ASSERT_EQ(line.positionCount(), 4u);
    EXPECT_EQ(line.GetPosition(3), glm::vec3(0, 2, 0)) << "grows with copies of the last point";
    line.SetPositionCount(1);
    EXPECT_EQ(line.positions(), std::vector<glm::vec3>{glm::vec3(0)});
}

TEST_F(LineAndDecalTest, LineWidthAndColourBlendAlongTheLine) {
    LineRenderer& line = Object({}).AddComponent<LineRenderer>();
    line.SetWidth(0.2f, 0.0f);
    line.SetColours({1, 0, 0, 1}, {0, 0, 1, 0});
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.1f);
    // The position is clamped to the end of the line; carried on in a straight line, the width at
    // 2 would be -0.2.
    EXPECT_FLOAT_EQ(line.WidthAt(2.0f), 0.0f);
    EXPECT_EQ(line.ColourAt(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));

    engine::LogCapture log;
    // Only the bad half is corrected: the start becomes 0 while the end still takes 0.3.
    line.SetWidth(-1.0f, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "start width"));
    EXPECT_FLOAT_EQ(line.startWidth(), 0.0f);
    EXPECT_FLOAT_EQ(line.endWidth(), 0.3f);
}

TEST_F(LineAndDecalTest, DecalMapsTheUnitCubeOntoItsBox) {
    engine::GameObject& o = Object({3, 0, 4});
    o.transform().SetRotation(glm::angleAxis(kPi / 2, glm::vec3(0, 1, 0)));
    DecalProjector& decal = o.AddComponent<DecalProjector>(glm::vec3(2, 0.5f, 1), nullptr);

    // Turned a quarter about Y, the 2 m width lies along world Z.
    const engine::Bounds b = decal.worldBounds();
    // The quarter turn swaps the X and Z extents, so (2, 0.5, 1) becomes (1, 0.5, 2).
    EXPECT_NEAR(Distance(b.size(), {1, 0.5f, 2}), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(b.center(), {3, 0, 4}), 0.0f, 1e-4f);

    const auto quad = decal.floorQuad();
    glm::vec3 centre(0.0f);
    // A quarter of each of the four corners adds up to their average, which must be the object's
    // position.
    for (const glm::vec3& corner : quad) {
        EXPECT_NEAR(corner.y, 0.0f, 1e-5f);
        centre += corner * 0.25f;
    }
    EXPECT_NEAR(Distance(centre, {3, 0, 4}), 0.0f, 1e-4f);
    // The first edge runs along the 2 m width and the second along the 1 m depth. The upward cross
    // product then fixes the winding.
    EXPECT_NEAR(Distance(quad[0], quad[1]), 2.0f, 1e-4f);
    EXPECT_NEAR(Distance(quad[1], quad[2]), 1.0f, 1e-4f);
    EXPECT_GT(glm::cross(quad[1] - quad[0], quad[2] - quad[0]).y, 0.0f) << "counter-clockwise from above";
}

TEST_F(LineAndDecalTest, DecalRefusesASizeThatIsNotPositive) {
    DecalProjector& decal = Object({}).AddComponent<DecalProjector>(glm::vec3(1, 1, 1), nullptr);
    engine::LogCapture log;
    // One zero component refuses the whole size; the two valid ones are not taken over either.
    decal.SetSize({2, 0, 2});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DecalProjector"));
    EXPECT_EQ(decal.size(), glm::vec3(1, 1, 1));
}

TEST_F(LineAndDecalTest, LinesAndDecalsAreListedWhileLive) {
    LineRenderer& line = Object({}).AddComponent<LineRenderer>();
    DecalProjector& decal = Object({}).AddComponent<DecalProjector>();
    EXPECT_EQ(world().lines().size(), 1u);
    EXPECT_EQ(world().decals().size(), 1u);

    // Two separate ways out of the lists: the line's component is disabled, while the decal's
    // whole object is made inactive.
    line.SetEnabled(false);
    decal.gameObject().SetActive(false);
    EXPECT_TRUE(world().lines().empty());
    EXPECT_TRUE(world().decals().empty());

    line.SetEnabled(true);
    decal.gameObject().SetActive(true);
    EXPECT_EQ(world().lines().size(), 1u);
    EXPECT_EQ(world().decals().size(), 1u);

    engine::Ref<LineRenderer> ref(line);
    engine.Destroy(line.gameObject());
    engine.Destroy(decal.gameObject());
    // The checks come after a full frame, in which the engine carries out the Destroy calls. By
    // then the Ref must have turned false by itself.
    engine.Step(kDt);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(world().lines().empty());
    EXPECT_TRUE(world().decals().empty());
}

} // namespace
