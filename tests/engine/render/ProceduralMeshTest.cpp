/*
 * Checks the procedural mesh builders, the mesh's own validation and its registration as a named
 * resource. The table kCases feeds two parameterised suites: one takes the whole table for
 * structure, bounds, winding and normals, the other takes the closed surfaces and looks for
 * cracks. Meshes are built anew inside each test, so the tests share no mesh state. The plain
 * tests at the end cover corrected bad input, colours, recalculated normals, validation messages
 * and the resource store.
 */
#include "engine/render/ProceduralMesh.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Mesh;
using engine::MeshOptions;

const MeshOptions kFlat{.flatShaded = true};

struct MeshCase {
    const char* label;
    std::function<Mesh()> build;
    // Full extents, not half. The bounds test expects the mesh centred on the origin, so {1, 2, 3}
    // means -0.5 to 0.5, -1 to 1 and -1.5 to 1.5.
    glm::vec3 size;
    // A point that every triangle faces away from: the centre for solids, below a plane.
    glm::vec3 inside{0.0f};
    // Has to agree with the options passed in build, since the normals test picks its comparison
    // by it.
    bool flat = false;
    // A closed surface: every edge is shared by exactly two triangles, once in each direction.
    bool closed = true;
};

// Lets GoogleTest print the label of a failing parameter instead of raw bytes. It is found by
// argument-dependent lookup, so it belongs in the namespace of MeshCase.
std::ostream& operator<<(std::ostream& os, const MeshCase& c) {
    return os << c.label;
}

const MeshCase kCases[] = {
    {"box",
     [] {
         return engine::MakeBox({1, 2, 3});
     },
     {1, 2, 3}},
    {"box_flat",
     [] {
         return engine::MakeBox({2, 1, 1}, kFlat);
     },
     {2, 1, 1},
     {},
     true},
    {"rounded_box",
     [] {
         return engine::MakeRoundedBox({2, 1, 1.5f}, 0.25f, 4);
     },
     {2, 1, 1.5f}},
    // The bevel takes the whole height: no flat part on the sides, and an odd segment count.
    {"rounded_box_full_bevel",
     [] {
         return engine::MakeRoundedBox({2, 1, 1.5f}, 0.5f, 3);
     },
     {2, 1, 1.5f}},
    {"rounded_box_flat",
     [] {
         return engine::MakeRoundedBox({1, 1, 1}, 0.2f, 2, kFlat);
     },
     {1, 1, 1},
     {},
     true},
    {"cylinder", [] { return engine::MakeCylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
    {"cylinder_flat", [] { return engine::MakeCylinder(1.0f, 0.5f, 8, kFlat); }, {2, 0.5f, 2}, {}, true},
    {"capsule", [] { return engine::MakeCapsule(0.5f, 2.0f, 16, 4); }, {1, 2, 1}},
    // No straight part: the two hemispheres meet at one equator.
    {"capsule_no_straight_part", [] { return engine::MakeCapsule(0.5f, 1.0f, 12, 3); }, {1, 1, 1}},
    {"sphere", [] { return engine::MakeSphere(1.0f, 16, 8); }, {2, 2, 2}},
    {"sphere_flat", [] { return engine::MakeSphere(0.5f, 12, 6, kFlat); }, {1, 1, 1}, {}, true},
    {"plane",
     [] {
         return engine::MakePlane({4, 2}, 3, 2);
     },
     {4, 0, 2},
     {0, -1, 0},
     false,
     false},
    {"plane_flat",
     [] {
         return engine::MakePlane({1, 1}, 1, 1, kFlat);
     },
     {1, 0, 1},
     {0, -1, 0},
     true,
     false},
    // The slope passes through the box centre; the wedge's own centroid lies below and behind it.
    {"ramp",
     [] {
         // A right-angled triangle has its centroid a third of the way from the right angle, which
         // is a sixth of each side from the box centre. For height 0.5 that is -0.25 + 0.5 / 3, or
         // -0.5 / 6.
         return engine::MakeRamp({1, 0.5f, 2});
     },
     {1, 0.5f, 2},
     {0, -0.5f / 6, 2.0f / 6}},
    {"ramp_flat",
     [] {
         return engine::MakeRamp({2, 1, 3}, kFlat);
     },
     {2, 1, 3},
     {0, -1.0f / 6, 3.0f / 6},
     true},
};

// t is the position of the triangle's first index, not the triangle number. The result is not
// normalised: its length is twice the area, so a collapsed triangle gives zero. Corners (0,0,0),
// (1,0,0), (0,1,0) give (0,0,1), pointing at a viewer who sees them counter-clockwise.
glm::vec3 FaceNormal(const Mesh& m, std::size_t t) {
    const glm::vec3& a = m.positions[m.indices[t]];
    return glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
}

// Welds coincident positions so that closure can be checked across split vertices.
std::vector<int> Weld(const Mesh& m) {
    // -1 marks a vertex not yet matched. Ids are handed out in order of first appearance, so
    // positions A, B, A, C become 0, 1, 0, 2.
    std::vector<int> id(m.positions.size(), -1);
    std::vector<glm::vec3> unique;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        for (std::size_t u = 0; u < unique.size(); ++u) {
            if (glm::length(unique[u] - m.positions[i]) < 1e-5f) {
                id[i] = static_cast<int>(u);
                break;
            }
        }
        if (id[i] < 0) {
            id[i] = static_cast<int>(unique.size());
            unique.push_back(m.positions[i]);
        }
    }
    return id;
}

class ProceduralMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ProceduralMeshTest, IsWellFormed) {
    const MeshCase& c = GetParam();
    engine::LogCapture log;
    const Mesh m = c.build();
    // The streamed message is evaluated on failure alone, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << "valid arguments logged: " << log.Lines().front().text;
    ASSERT_FALSE(m.positions.empty());
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    std::vector<bool> used(m.positions.size(), false);
    for (std::uint32_t i : m.indices) {
        // ASSERT rather than EXPECT: with a bad index the next line would write past the end of
        // the vector.
        ASSERT_LT(i, m.positions.size());
        used[i] = true;
    }
    for (std::size_t v = 0; v < used.size(); ++v) {
        EXPECT_TRUE(used[v]) << "vertex " << v << " is in no triangle";
    }
    for (const glm::vec3& n : m.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    EXPECT_EQ(m.Validate(), "");
}

TEST_P(ProceduralMeshTest, BoundsMatchTheRequestedSize) {
    const MeshCase& c = GetParam();
    const Mesh m = c.build();
    const glm::vec3 half = c.size * 0.5f;
    // The upper corner starts at -max() and not at min(), which for floats is the smallest
    // positive normal value and would hide an extent that is wholly negative.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], -half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(m.bounds.min[axis], -half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(m.bounds.max[axis], half[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(ProceduralMeshTest, TrianglesWindCounterClockwiseFromOutside) {
    const MeshCase& c = GetParam();
    const Mesh m = c.build();
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 n = FaceNormal(m, t);
        // Stops before normalize, which would divide by zero on a collapsed triangle and leave NaN
        // to compare.
        ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t / 3;
        const glm::vec3 centroid =
            (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) /
            3.0f;
        // An outward normal points the same way as the step from the inside point to the face. The
        // plane lies at y = 0 and its inside point at y = -1, so an upward normal gives 1 and a
        // flipped one -1.
        EXPECT_GT(glm::dot(glm::normalize(n), centroid - c.inside), 0.0f)
            << "triangle " << t / 3 << " faces in";
    }
}

TEST_P(ProceduralMeshTest, NormalsAgreeWithFaces) {
    const MeshCase& c = GetParam();
    const Mesh m = c.build();
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 face = glm::normalize(FaceNormal(m, t));
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3& n = m.normals[m.indices[t + k]];
            // A flat mesh must repeat the face normal at all three corners. For the others the
            // bound of 0.5 is the cosine of 60 degrees, the widest lean accepted.
            if (c.flat) {
                EXPECT_NEAR(glm::length(n - face), 0.0f, 1e-4f) << "triangle " << t / 3 << " vertex " << k;
            } else {
                // Smooth normals lean off the face but never away from it.
                EXPECT_GT(glm::dot(n, face), 0.5f) << "triangle " << t / 3 << " vertex " << k;
            }
        }
    }
}

class ClosedMeshTest : public ::testing::TestWithParam<MeshCase> {};

std::vector<MeshCase> ClosedCases() {
    std::vector<MeshCase> closed;
    for (const MeshCase& c : kCases) {
        if (c.closed) {
            closed.push_back(c);
        }
    }
    return closed;
}

TEST_P(ClosedMeshTest, HasNoCracks) {
    const MeshCase& c = GetParam();
    const Mesh m = c.build();
    // Faces may carry their own copies of a corner to hold different normals, and by vertex index
    // those would look like open edges.
    const std::vector<int> id = Weld(m);
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Counts each edge in the direction its triangle walks it. The modulo closes the loop,
            // so corners 4, 7, 9 give 4-7, 7-9 and 9-4. A new key starts at zero.
            ++directed[{id[m.indices[t + k]], id[m.indices[t + (k + 1) % 3]]}];
        }
    }
    for (const auto& [edge, count] : directed) {
        // Neighbours with the same winding run along their common edge in opposite directions. A
        // count of 2 therefore means a flipped or surplus triangle, and a missing reverse means a
        // hole.
        EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " used twice one way";
        auto reverse = directed.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directed.end()) << "edge " << edge.first << "-" << edge.second << " is open";
    }
}

// Becomes the last part of the test name, as in Kinds/ClosedMeshTest.HasNoCracks/box_flat.
// GoogleTest demands unique names of letters, digits and underscores, so new labels must keep to
// that.
std::string CaseName(const ::testing::TestParamInfo<MeshCase>& info) {
    return info.param.label;
}
INSTANTIATE_TEST_SUITE_P(Kinds, ProceduralMeshTest, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Kinds, ClosedMeshTest, ::testing::ValuesIn(ClosedCases()), CaseName);

// One faulty call: logged is a piece of text the warning has to contain, and an empty size skips
// the bounds check.
struct BadInputCase {
    const char* label;
    std::function<Mesh()> build;
    const char* logged;
    // Bounds after the correction, when they are exact.
    std::optional<glm::vec3> size;
};

TEST(ProceduralMeshBadInput, IsLoggedAndStillGivesAUsableMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The -1 and the NaN are both expected to end as 1. The capsule of radius 0.5 asked to be 0.4
    // high must come out 1 high, the space its two hemispheres need. A cylinder with very few
    // sides need not reach its full diameter on both axes, so no size is given there.
    const BadInputCase cases[] = {
        {"negative box",
         [] {
             return engine::MakeBox({-1, 2, 2});
         },
         "size.x", glm::vec3(1, 2, 2)},
        {"nan box",
         [&] {
             return engine::MakeBox({2, nan, 2});
         },
         "size.y", glm::vec3(2, 1, 2)},
        {"bevel too big",
         [] {
             return engine::MakeRoundedBox({1, 2, 2}, 3.0f);
         },
         "bevel radius", glm::vec3(1, 2, 2)},
        {"too few sides", [] { return engine::MakeCylinder(0.5f, 1.0f, 2); }, "sides", std::nullopt},
        {"no cap rings", [] { return engine::MakeCapsule(0.5f, 2.0f, 8, 0); }, "cap rings",
         glm::vec3(1, 2, 1)},
        {"short capsule", [] { return engine::MakeCapsule(0.5f, 0.4f); }, "twice the radius",
         glm::vec3(1, 1, 1)},
        {"one ring sphere", [] { return engine::MakeSphere(0.5f, 8, 1); }, "rings", glm::vec3(1, 1, 1)},
        {"empty plane",
         [] {
             return engine::MakePlane({1, 1}, 0, 1);
         },
         "subdivisions", glm::vec3(1, 0, 1)},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::LogCapture log;
        const Mesh m = c.build();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(m.Validate(), "");
        EXPECT_FALSE(m.indices.empty());
        if (c.size) {
            EXPECT_NEAR(glm::length(m.bounds.size() - *c.size), 0.0f, 1e-3f);
        }
    }
}

TEST(ProceduralMeshOptions, VertexColourFillsAColourPerVertex) {
    const glm::vec4 orange(1.0f, 0.5f, 0.0f, 1.0f);
    const Mesh m = engine::MakeSphere(1.0f, 8, 4, MeshOptions{.flatShaded = true, .vertexColour = orange});
    ASSERT_EQ(m.colours.size(), m.positions.size());
    for (const glm::vec4& c : m.colours) {
        EXPECT_EQ(c, orange);
    }
    EXPECT_TRUE(engine::MakeBox({1, 1, 1}).colours.empty());
}

TEST(MeshNormals, RecalculatedSmoothNormalsFollowTheSurface) {
    Mesh m = engine::MakeSphere(1.0f, 24, 12);
    const std::vector<glm::vec3> built = m.normals;
    // Cleared so that the old normals cannot pass for recalculated ones.
    m.normals.clear();
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_GT(glm::dot(m.normals[i], built[i]), 0.95f) << "vertex " << i;
    }
}

TEST(MeshValidate, NamesWhatIsWrong) {
    const Mesh good = engine::MakeBox({1, 1, 1});
    // Each damage function gets a fresh copy of the valid box and alters one array, so the message
    // can be tied to that change.
    struct Broken {
        const char* label;
        std::function<void(Mesh&)> damage;
        const char* expected;
    };
    const Broken cases[] = {
        {"index out of range", [](Mesh& m) { m.indices[4] = 9999; }, "out of range"},
        {"partial triangle", [](Mesh& m) { m.indices.pop_back(); }, "whole number of triangles"},
        {"missing normal", [](Mesh& m) { m.normals.pop_back(); }, "normals"},
        {"extra colour", [](Mesh& m) { m.colours.assign(m.positions.size() + 1, glm::vec4(1)); }, "colours"},
    };
    // The undamaged box has no colours and validates, so an empty colour array is allowed while a
    // wrong length is not.
    EXPECT_EQ(good.Validate(), "");
    for (const Broken& c : cases) {
        Mesh m = good;
        c.damage(m);
        EXPECT_NE(m.Validate().find(c.expected), std::string::npos) << c.label << ": " << m.Validate();
    }
}

TEST(MeshResources, RegisteredMeshesAreFoundByNameAndMalformedOnesRefused) {
    engine::ResourceStore store;
    auto box = engine::ShareMesh(engine::MakeBox({1, 1, 1}));
    EXPECT_TRUE(engine::RegisterMesh(store, "props/crate", box));
    EXPECT_EQ(engine::FindMesh(store, "props/crate"), box);
    EXPECT_EQ(engine::FindMesh(store, "props/barrel"), nullptr);

    Mesh broken = engine::MakeBox({1, 1, 1});
    broken.indices.push_back(12345);
    engine::LogCapture log;
    EXPECT_FALSE(engine::RegisterMesh(store, "props/broken", engine::ShareMesh(broken)));
    EXPECT_FALSE(engine::RegisterMesh(store, "props/null", nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "props/broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "props/null"));
    EXPECT_EQ(engine::FindMesh(store, "props/broken"), nullptr);
}

} // namespace
