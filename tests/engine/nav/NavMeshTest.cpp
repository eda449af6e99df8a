/*
 * Checks that a navmesh can be built from triangle geometry and answers nearest-point and path
 * queries correctly. The query tests share one two-floor level and one mesh, built once for the
 * suite and replaced by none of them. Expected places come from the level's own boxes (ramp,
 * doorway, crate), and routes are judged by where the corner polyline crosses a vertical plane.
 * The build tests make their own input and check both outcomes: a mesh that answers queries, or no
 * mesh together with an error text and a matching log line.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/TestLevels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::NavBox;
using engine::NavMesh;
using engine::NavMeshDef;
using engine::NavMeshGeometry;
using engine::NavPathStatus;

constexpr float kCellHeight = 0.2f; // navmesh heights sit up to one cell height above the geometry

// Compares the plan position only; height is ignored. The margin widens the box on all four sides,
// and the bounds are strict, so a point exactly on the widened edge counts as outside.
bool InsideXZ(const glm::vec3& p, const NavBox& box, float margin = 0.0f) {
    return p.x > box.min.x - margin && p.x < box.max.x + margin && p.z > box.min.z - margin &&
           p.z < box.max.z + margin;
}

// Level and mesh are static, so gtest builds them once before the first test of the suite and each
// test then queries the same mesh.
class TwoFloorNavMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level = std::make_unique<engine::TwoFloorTestLevel>(engine::MakeTwoFloorTestLevel());
        engine::LogCapture quiet;
        // Keeps just the mesh and drops the error text, so a failed build shows up as a null
        // pointer, which SetUp reports for each test.
        navMesh = NavMesh::Build(level->geometry).navMesh;
    }
    static void TearDownTestSuite() {
        navMesh.reset();
        level.reset();
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests dereference navMesh
    // without checking it again.
    void SetUp() override { ASSERT_NE(navMesh, nullptr); }

    static std::unique_ptr<engine::TwoFloorTestLevel> level;
    static std::shared_ptr<NavMesh> navMesh;
};
std::unique_ptr<engine::TwoFloorTestLevel> TwoFloorNavMesh::level;
std::shared_ptr<NavMesh> TwoFloorNavMesh::navMesh;

// ---------------------------------------------------------------- nearest point

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    std::optional<float> expectedHeight; // none: no point expected
};

// Rows come in pairs that differ in one thing. The point at x = -10 finds nothing with radius 5
// but does with 11, so the closest surface there is more than 5 and at most 11 away.
TEST_F(TwoFloorNavMesh, SamplePositionFindsTheNearestSurfaceWithinTheRadiusOnly) {
    const SampleCase cases[] = {
        {"5 above the ground, radius 6", {20, 5, 34}, 6.0f, 0.0f},
        {"5 above the ground, radius 1", {20, 5, 34}, 1.0f, std::nullopt},
        {"1 above the upper floor picks it, not the ground below", {50, 4, 30}, 2.0f, 3.0f},
        {"under the upper floor picks the ground", {50, 0.5f, 30}, 2.0f, 0.0f},
        {"halfway up the ramp", {32.5f, 1.5f, 26}, 0.5f, 1.5f},
        {"outside the level, out of reach", {-10, 0, 20}, 5.0f, std::nullopt},
        {"outside the level, in reach", {-10, 0, 20}, 11.0f, 0.0f},
        {"inside the crate, radius smaller than the carved margin", {32, 0.5f, 10}, 1.0f, std::nullopt},
        {"inside the crate, radius to its side", {32, 0.5f, 10}, 3.0f, 0.0f},
        {"negative radius", {10, 0, 30}, -1.0f, std::nullopt},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 5.0f, std::nullopt},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<glm::vec3> found = navMesh->SamplePosition(c.point, c.maxDistance);
        // Both sides must agree before going on: past this line a found point implies an expected
        // height, which the dereference below relies on. ASSERT leaves the whole test, so rows
        // after a mismatch are not run.
        ASSERT_EQ(found.has_value(), c.expectedHeight.has_value());
        if (!found) {
            continue;
        }
        EXPECT_LE(glm::distance(*found, c.point), c.maxDistance + 1e-4f);
        // The surface may sit 0 to 0.2 above the geometry, so the check is centred on half a cell
        // with 0.05 of slack at either end. For the upper floor at 3.0 it accepts 2.95 to 3.25.
        EXPECT_NEAR(found->y, *c.expectedHeight + kCellHeight / 2, kCellHeight / 2 + 0.05f);
        EXPECT_FALSE(InsideXZ(*found, level->crate, 0.4f))
            << "the crate and the agent radius around it are carved";
    }
}

TEST_F(TwoFloorNavMesh, SamplePositionDirectlyAboveTheFloorKeepsTheHorizontalPosition) {
    const std::optional<glm::vec3> found = navMesh->SamplePosition({20, 5, 34}, 6.0f);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->x, 20.0f, 1e-3f);
    EXPECT_NEAR(found->z, 34.0f, 1e-3f);
}

// ---------------------------------------------------------------- paths

// The z values where the polyline crosses the vertical plane x = `x`.
std::vector<float> CrossingsAtX(const std::vector<glm::vec3>& corners, float x) {
    std::vector<float> found;
    // Starting at 1 pairs each corner with the one before it; an empty or single-corner path has
    // no segment and gives no crossings.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i - 1];
        const glm::vec3& b = corners[i];
        // The product is zero or negative when the ends lie on opposite sides of the plane or one
        // lies on it. A corner exactly on the plane is therefore reported by both of its segments.
        // Segments running within the plane are skipped, as the interpolation would divide by
        // zero.
        if ((a.x - x) * (b.x - x) <= 0.0f && a.x != b.x) {
            // Linear interpolation: from (x 0, z 0) to (x 10, z 20), the plane x = 2.5 is crossed
            // a quarter of the way along, at z = 5.
            found.push_back(a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x));
        }
    }
    return found;
}

// Strict bounds; an empty list gives false, so a path that misses the plane altogether fails the
// ramp check.
bool AnyWithin(const std::vector<float>& values, float lo, float hi) {
    for (float v : values) {
        if (v > lo && v < hi) {
            return true;
        }
    }
    return false;
}

TEST_F(TwoFloorNavMesh, PathsBetweenTheFloorsGoOverTheRamp) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {"ground to upper floor", {10, 0, 30}, {50, 3, 35}},
        {"upper floor to ground", {55, 3, 26}, {20, 0, 35}},
        {"under the gallery to on it", {50, 0, 30}, {50, 3, 30}},
    };
    const NavBox& ramp = level->ramp;
    const float midX = (ramp.min.x + ramp.max.x) / 2;
    const float midZ = (ramp.min.z + ramp.max.z) / 2;
    // Straight paths are polylines over the floor plan, so "on the ramp" is told by the plan: the ground
    // under the middle of the ramp has too little headroom to walk on.
    ASSERT_FALSE(navMesh->SamplePosition({midX, 0, midZ}, 0.5f).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::NavPath path = navMesh->CalculatePath(c.from, c.to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_TRUE(path.reachable());
        // front() and back() need a corner, and the crossing check needs at least one segment.
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(glm::distance(path.corners.front(), c.from), kCellHeight + 0.05f);
        EXPECT_LT(glm::distance(path.corners.back(), c.to), kCellHeight + 0.05f);
        // One crossing on the ramp is enough, because others may lie off it. The gallery case
        // starts and ends at x = 50, so it has to cross the ramp's middle plane on the way out and
        // again on the way back.
        EXPECT_TRUE(AnyWithin(CrossingsAtX(path.corners, midX), ramp.min.z, ramp.max.z));
        // It turns at the ramp: the path is longer than the straight line by a real detour.
        EXPECT_GT(path.length(), glm::distance(c.from, c.to) + 1.0f);
    }
}

// Ties the status to the helpers and the corners: a partial path still carries corners, and only
// an invalid one has none.
TEST_F(TwoFloorNavMesh, PathStatusTellsReachablePartialAndInvalid) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        NavPathStatus status;
    };
    const Case cases[] = {
        {"across the ground floor", {5, 0, 5}, {55, 0, 5}, NavPathStatus::Complete},
        {"to the tower that nothing joins", {20, 0, 35}, {5, 4, 35}, NavPathStatus::Partial},
        {"from far outside the level", {-30, 0, -30}, {10, 0, 10}, NavPathStatus::Invalid},
        {"to far above the level", {10, 0, 10}, {10, 20, 10}, NavPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::NavPath path = navMesh->CalculatePath(c.from, c.to);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(path.reachable(), c.status == NavPathStatus::Complete);
        EXPECT_EQ(path.partial(), c.status == NavPathStatus::Partial);
        EXPECT_EQ(path.corners.empty(), c.status == NavPathStatus::Invalid);
    }
}

TEST_F(TwoFloorNavMesh, PartialPathEndsOnReachableGroundNearTheDestination) {
    // The tower (y 4) has walkable ground below it: the path ends there, under the destination.
    const engine::NavPath path = navMesh->CalculatePath({20, 0, 35}, {5, 4, 35});
    // Must come before back(), which needs a path with corners.
    ASSERT_TRUE(path.partial());
    const glm::vec3 end = path.corners.back();
    // Height is left out here and checked on its own below, since the destination is 4 m up and
    // the path stops on the ground.
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(5, 35)), 1.0f);
    EXPECT_LT(end.y, 0.5f);
}

TEST_F(TwoFloorNavMesh, PathThroughThePartitionWallUsesTheDoorway) {
    const engine::NavPath path = navMesh->CalculatePath({5, 0, 5}, {25, 0, 5});
    ASSERT_TRUE(path.reachable());
    const NavBox& door = level->doorway;
    const std::vector<float> crossings = CrossingsAtX(path.corners, (door.min.x + door.max.x) / 2);
    // Without this, a path with no crossing would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(crossings.empty());
    // Stricter than the ramp test: every crossing has to lie in the opening, because one outside
    // it would mean a way through the wall.
    for (float z : crossings) {
        EXPECT_GT(z, door.min.z);
        EXPECT_LT(z, door.max.z);
    }
}

// ---------------------------------------------------------------- build

NavMeshGeometry FlatSquare(float size, bool clockwiseFromAbove) {
    NavMeshGeometry g;
    const glm::vec3 a{0, 0, 0}, b{0, 0, size}, c{size, 0, size}, d{size, 0, 0};
    // Both orders use the same four corners; going round the other way flips the triangle normals
    // from up to down.
    if (clockwiseFromAbove) {
        g.AddQuad(a, d, c, b);
    } else {
        g.AddQuad(a, b, c, d);
    }
    return g;
}

TEST(NavMeshBuild, EitherTriangleWindingGivesTheSameWalkableFloor) {
    engine::LogCapture quiet;
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "wound one way" : "wound the other way");
        const engine::NavMeshBuildResult built = NavMesh::Build(FlatSquare(10, clockwise));
        ASSERT_TRUE(built.ok()) << built.error;
        EXPECT_GT(built.navMesh->polygonCount(), 0);
        EXPECT_TRUE(built.navMesh->SamplePosition({5, 0, 5}, 0.5f).has_value());
        EXPECT_TRUE(built.navMesh->CalculatePath({1, 0, 1}, {9, 0, 9}).reachable());
    }
}

TEST(NavMeshBuild, BadInputFailsWithALogLineAndNoNavMesh) {
    NavMeshGeometry empty;
    const NavMeshGeometry valid = FlatSquare(10, false);
    NavMeshGeometry ragged = FlatSquare(10, false);
    // One index short of whole triangles.
    ragged.indices.pop_back();
    NavMeshGeometry outOfRange = FlatSquare(10, false);
    outOfRange.indices[4] = 99;
    NavMeshGeometry notFinite = FlatSquare(10, false);
    notFinite.vertices[2].y = std::numeric_limits<float>::infinity();
    NavMeshGeometry walls;
    // A single upright quad in the plane z = 0, 10 wide and 3 high, so there are triangles but
    // none to stand on.
    walls.AddQuad({0, 0, 0}, {0, 3, 0}, {10, 3, 0}, {10, 0, 0});
    NavMeshGeometry covered = FlatSquare(10, false);
    // The box reaches 1 m past the square on each side and above and below it, so no floor is left
    // at the edges.
    covered.AddObstacle({-1, -1, -1}, {11, 1, 11});
    NavMeshGeometry tooNarrow = FlatSquare(0.6f, false);
    // Even with cells 1 m wide this would need 100000 x 100000, or ten billion, of them.
    NavMeshGeometry huge = FlatSquare(100000, false);

    struct Case {
        const char* name;
        const NavMeshGeometry* geometry;
        NavMeshDef def;
        const char* expected;
    };
    // Each row breaks one thing: bad geometry goes with default settings, bad settings with the
    // valid square. The text expected in the error then shows that the intended check rejected it.
    const Case cases[] = {
        {"no triangles", &empty, {}, "no triangles"},
        {"index count", &ragged, {}, "not a multiple of 3"},
        {"index out of range", &outOfRange, {}, "uses vertex 99"},
        {"vertex not finite", &notFinite, {}, "not finite"},
        {"only walls", &walls, {}, "no walkable triangles"},
        {"covered by an obstacle", &covered, {}, "no walkable area"},
        {"narrower than the agent", &tooNarrow, {}, "no walkable area"},
        {"too many cells", &huge, {}, "raise cellSize"},
        {"zero cell size", &valid, NavMeshDef{.cellSize = 0.0f}, "bad settings"},
        {"slope of 90 degrees", &valid, NavMeshDef{.agentMaxSlopeDegrees = 90.0f}, "bad settings"},
        {"seven vertices per polygon", &valid, NavMeshDef{.vertsPerPoly = 7}, "bad settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so a log line from an earlier failure cannot satisfy this
        // one.
        engine::LogCapture capture;
        const engine::NavMeshBuildResult built = NavMesh::Build(*c.geometry, c.def);
        EXPECT_FALSE(built.ok());
        EXPECT_EQ(built.navMesh, nullptr);
        EXPECT_NE(built.error.find(c.expected), std::string::npos) << built.error;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Nav: navmesh build failed: " + built.error));
    }
}

// Asks for the same ground-to-upper route as the ramp test, so each partition method must also
// join the two floors, not merely return a mesh.
TEST(NavMeshBuild, EveryPartitionBuildsTheTwoFloorLevel) {
    const engine::TwoFloorTestLevel level = engine::MakeTwoFloorTestLevel();
    engine::LogCapture quiet;
    for (engine::NavPartition partition :
         {engine::NavPartition::Watershed, engine::NavPartition::Monotone, engine::NavPartition::Layers}) {
        SCOPED_TRACE(static_cast<int>(partition));
        const engine::NavMeshBuildResult built =
            NavMesh::Build(level.geometry, NavMeshDef{.partition = partition});
        ASSERT_TRUE(built.ok()) << built.error;
        EXPECT_TRUE(built.navMesh->CalculatePath({10, 0, 30}, {50, 3, 35}).reachable());
    }
}

} // namespace
