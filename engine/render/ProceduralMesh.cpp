/*
 * Builds primitive meshes from checked dimensions: bad sizes and counts are logged and replaced,
 * so a mesh always comes back. Boxes are assembled from grid faces, round shapes by turning a
 * profile around Y, and the plane and ramp directly. The helpers append to a Mesh under
 * construction, so several calls can add parts to one shape. Winding is counter-clockwise seen
 * from outside throughout. Each builder ends in Finish, which applies the shared options and
 * computes the bounds.
 */
#include "engine/render/ProceduralMesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Half of this also serves as the limit below which a flat or straight part counts as absent.
constexpr float kMinLength = 1e-4f;

// A length that must be positive; anything else is logged and replaced.
float CheckedLength(const char* mesh, const char* what, float value, float fallback) {
    if (std::isfinite(value) && value >= kMinLength) {
        return value;
    }
    Log::Warning(LogTag::Render, std::string("mesh '") + mesh + "': " + what + " " + std::to_string(value) +
                                     " is not a positive length; using " + std::to_string(fallback));
    return fallback;
}

int CheckedCount(const char* mesh, const char* what, int value, int minimum) {
    if (value >= minimum) {
        return value;
    }
    Log::Warning(LogTag::Render, std::string("mesh '") + mesh + "': " + what + " " + std::to_string(value) +
                                     " is below " + std::to_string(minimum) + "; using " +
                                     std::to_string(minimum));
    return minimum;
}

// The index the next added vertex will get. Callers read it before adding a part, so that the
// part's triangles can be offset by it.
std::uint32_t VertexIndex(const Mesh& m) {
    return static_cast<std::uint32_t>(m.positions.size());
}

// Filling the three streams together keeps them parallel, as Validate demands.
void AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// The order matters: flat shading changes the number of vertices, so it has to come before
// SetColour, which makes one colour per position. The name is set first because MakeFlatShaded
// copies it.
Mesh Finish(Mesh m, const char* name, const MeshOptions& options) {
    m.name = name;
    if (options.flatShaded) {
        m = MakeFlatShaded(m);
    }
    if (options.vertexColour) {
        m.SetColour(*options.vertexColour);
    }
    m.RecalculateBounds();
    return m;
}

// Sample coordinates along one axis of a (rounded) box face, ascending from -half to +half.
// The rounded parts are sampled at even angles up to 45 degrees: the neighbouring face covers
// the other half of the turn, and both meet on the edge's diagonal.
std::vector<float> AxisSamples(float half, float radius, int steps) {
    // Sharp edges need just the two ends, whatever steps says.
    if (radius <= 0.0f) {
        return {-half, half};
    }
    const float inner = half - radius;
    std::vector<float> offsets; // distances beyond the flat part, 0 .. radius
    for (int k = 0; k <= steps; ++k) {
        // The tangent turns even angles into distances on the flat face. For half 0.5, radius 0.1
        // and 2 steps the offsets are 0, about 0.041 and 0.1, giving samples at -0.5, -0.441,
        // -0.4, 0.4, 0.441 and 0.5.
        offsets.push_back(radius * std::tan(0.25f * kPi * static_cast<float>(k) / static_cast<float>(steps)));
    }
    // Replaces the rounded tan(45 degrees) with the exact radius, so the outermost samples of
    // neighbouring faces agree.
    offsets.back() = radius;
    std::vector<float> samples;
    for (int k = steps; k >= 0; --k) {
        samples.push_back(-(inner + offsets[static_cast<std::size_t>(k)]));
    }
    // With no flat part both sides start at 0: keep that sample once.
    for (int k = inner > kMinLength * 0.5f ? 0 : 1; k <= steps; ++k) {
        samples.push_back(inner + offsets[static_cast<std::size_t>(k)]);
    }
    return samples;
}

// One face of a box with outward normal `n` and in-face axes u, v (u x v = n), as a grid whose
// points are pulled onto the surface lying `radius` outside the inner box.
void AddBoxFace(Mesh& m, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, const glm::vec3& half,
                float radius, int steps) {
    // The absolute axes pick out one component of half whatever the axis sign: for u = -Z and half
    // (1, 2, 3), halfU is 3.
    const glm::vec3 au = glm::abs(u), av = glm::abs(v), an = glm::abs(n);
    const float halfU = glm::dot(au, half), halfV = glm::dot(av, half), halfN = glm::dot(an, half);
    const std::vector<float> us = AxisSamples(halfU, radius, steps);
    const std::vector<float> vs = AxisSamples(halfV, radius, steps);
    const glm::vec3 inner = half - glm::vec3(radius);
    const std::uint32_t first = VertexIndex(m);
    for (float b : vs) {
        for (float a : us) {
            const glm::vec3 p = n * halfN + u * a + v * b;
            glm::vec3 normal = n;
            glm::vec3 position = p;
            if (radius > 0.0f) {
                // core is the nearest point of the inner box. Over the flat part p - core is n
                // times the radius, so the point stays put; beyond it the difference tilts and the
                // point is drawn in onto the arc. Its part along n is always the radius, so
                // normalize never gets a zero vector.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                normal = glm::normalize(p - core);
                position = core + normal * radius;
            }
            AddVertex(m, position, normal, glm::vec2((a + halfU) / (2 * halfU), (b + halfV) / (2 * halfV)));
        }
    }
    const auto columns = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::uint32_t i = 0; i + 1 < columns; ++i) {
            // Vertices were added row by row along u, so one step in v skips a whole row of
            // columns. Both triangles share the diagonal from p00 to p11.
            const std::uint32_t p00 = first + j * columns + i;
            const std::uint32_t p10 = p00 + 1, p01 = p00 + columns, p11 = p01 + 1;
            AddTriangle(m, p00, p10, p11);
            AddTriangle(m, p00, p11, p01);
        }
    }
}

// Each pair of axes satisfies u x v = n, which AddBoxFace needs for outward winding; -Z x Y, for
// instance, is X. Faces share no vertices, so a sharp box has 24 of them and 12 triangles.
void AddBoxFaces(Mesh& m, const glm::vec3& half, float radius, int steps) {
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    AddBoxFace(m, X, -Z, Y, half, radius, steps);
    AddBoxFace(m, -X, Z, Y, half, radius, steps);
    AddBoxFace(m, Y, X, -Z, half, radius, steps);
    AddBoxFace(m, -Y, X, Z, half, radius, steps);
    AddBoxFace(m, Z, X, Y, half, radius, steps);
    AddBoxFace(m, -Z, -X, Y, half, radius, steps);
}

// A row of a profile turned around the Y axis: distance from the axis, height, the normal in
// the (radial, up) plane and the texture row.
struct ProfileRow {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Turns a profile, listed from bottom to top, around Y. A row on the axis (radius 0) is a pole:
// one vertex per side (each with its own uv) and one triangle per side instead of a quad.
void AddRevolved(Mesh& m, const std::vector<ProfileRow>& rows, int sides) {
    std::vector<std::uint32_t> rowStart;
    for (const ProfileRow& row : rows) {
        // Rows differ in vertex count, so their starts are recorded for the triangle pass instead
        // of being computed.
        rowStart.push_back(VertexIndex(m));
        const bool pole = row.radius <= 0.0f;
        // Other rows repeat their first column at the seam, for the uvs.
        const int columns = pole ? sides : sides + 1;
        for (int i = 0; i < columns; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            // The seam column uses the exact values of angle 0, so it coincides with column 0 and
            // leaves no crack from rounding at a full turn.
            const float s = i == sides ? 0.0f : std::sin(angle);
            const float c = i == sides ? 1.0f : std::cos(angle);
            const glm::vec3 normal =
                glm::normalize(glm::vec3(row.normal.x * s, row.normal.y, row.normal.x * c));
            // A pole vertex takes the u at the middle of its side: with 4 sides, the first gets
            // 0.125, between the 0 and 0.25 of the row next to it.
            const float u = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) / static_cast<float>(sides);
            AddVertex(m, glm::vec3(row.radius * s, row.y, row.radius * c), normal, glm::vec2(u, row.v));
        }
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const bool lowerIsPole = rows[k].radius <= 0.0f;
        const bool upperIsPole = rows[k + 1].radius <= 0.0f;
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sides); ++i) {
            const std::uint32_t lowerLeft = rowStart[k] + i;
            // On a pole both corners are the same vertex, and the triangle that would collapse is
            // skipped below. Two neighbouring poles would therefore produce no triangles at all.
            const std::uint32_t lowerRight = lowerIsPole ? lowerLeft : lowerLeft + 1;
            const std::uint32_t upperLeft = rowStart[k + 1] + i;
            const std::uint32_t upperRight = upperIsPole ? upperLeft : upperLeft + 1;
            if (!lowerIsPole) {
                AddTriangle(m, lowerLeft, lowerRight, upperRight);
            }
            if (!upperIsPole) {
                AddTriangle(m, lowerLeft, upperRight, upperLeft);
            }
        }
    }
}

} // namespace

Mesh MakeBox(const glm::vec3& size, const MeshOptions& options) {
    const glm::vec3 s(CheckedLength("Box", "size.x", size.x, 1.0f),
                      CheckedLength("Box", "size.y", size.y, 1.0f),
                      CheckedLength("Box", "size.z", size.z, 1.0f));
    Mesh m;
    // With radius 0 the faces stay flat and the step count has no effect.
    AddBoxFaces(m, s * 0.5f, 0.0f, 1);
    return Finish(std::move(m), "Box", options);
}

Mesh MakeRoundedBox(const glm::vec3& size, float bevelRadius, int bevelSegments, const MeshOptions& options) {
    const glm::vec3 s(CheckedLength("RoundedBox", "size.x", size.x, 1.0f),
                      CheckedLength("RoundedBox", "size.y", size.y, 1.0f),
                      CheckedLength("RoundedBox", "size.z", size.z, 1.0f));
    const glm::vec3 half = s * 0.5f;
    // A larger radius would make the inner box negative along the shortest side. At exactly this
    // value that side has no flat part left.
    const float maxRadius = std::min({half.x, half.y, half.z});
    float radius = bevelRadius;
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Warning(LogTag::Render, "mesh 'RoundedBox': bevel radius " + std::to_string(bevelRadius) +
                                         " is not a length; using 0");
        radius = 0.0f;
    } else if (radius > maxRadius) {
        Log::Warning(LogTag::Render, "mesh 'RoundedBox': bevel radius " + std::to_string(bevelRadius) +
                                         " exceeds half the smallest side; using " +
                                         std::to_string(maxRadius));
        radius = maxRadius;
    }
    const int segments = CheckedCount("RoundedBox", "bevel segments", bevelSegments, 1);
    Mesh m;
    // Each of the two faces meeting at an edge covers half of the bevel, so the segments are split
    // and rounded up: 4 gives 2 steps per face, and 3 also gives 2.
    AddBoxFaces(m, half, radius, (segments + 1) / 2);
    return Finish(std::move(m), "RoundedBox", options);
}

Mesh MakeCylinder(float radius, float height, int sides, const MeshOptions& options) {
    const float r = CheckedLength("Cylinder", "radius", radius, 0.5f);
    const float h = CheckedLength("Cylinder", "height", height, 1.0f) * 0.5f;
    const int n = CheckedCount("Cylinder", "sides", sides, 3);
    Mesh m;
    // Caps and wall are separate strips so the rim keeps a hard edge.
    AddRevolved(m, {{0, -h, {0, -1}, 0}, {r, -h, {0, -1}, 0}}, n);
    AddRevolved(m, {{r, -h, {1, 0}, 0}, {r, h, {1, 0}, 1}}, n);
    AddRevolved(m, {{r, h, {0, 1}, 1}, {0, h, {0, 1}, 1}}, n);
    return Finish(std::move(m), "Cylinder", options);
}

Mesh MakeCapsule(float radius, float height, int sides, int capRings, const MeshOptions& options) {
    const float r = CheckedLength("Capsule", "radius", radius, 0.5f);
    // The fallback of twice the radius leaves no straight part, which makes the capsule a sphere.
    float fullHeight = CheckedLength("Capsule", "height", height, 2.0f * r);
    if (fullHeight < 2.0f * r) {
        Log::Warning(LogTag::Render, "mesh 'Capsule': height " + std::to_string(height) +
                                         " is below twice the radius; using " + std::to_string(2.0f * r));
        fullHeight = 2.0f * r;
    }
    const int n = CheckedCount("Capsule", "sides", sides, 3);
    const int rings = CheckedCount("Capsule", "cap rings", capRings, 1);
    // Height of each cap's centre above or below the middle: radius 0.5 and height 2 give 0.5, so
    // the equators lie at y = -0.5 and 0.5.
    const float halfStraight = fullHeight * 0.5f - r;
    std::vector<ProfileRow> rows;
    // Adds the rows of one cap, with k = -rings at the bottom pole, 0 at the equator and rings at
    // the top pole.
    auto addCap = [&](float centreY, int fromRing, int toRing) {
        for (int k = fromRing; k <= toRing; ++k) {
            const float phi =
                0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings); // -90..90 degrees
            // The poles get an exact 0, because AddRevolved recognises them by radius and the
            // cosine of a rounded 90 degrees need not be zero.
            const float c = std::abs(k) == rings ? 0.0f : std::cos(phi);
            const float s = std::abs(k) == rings ? (k > 0 ? 1.0f : -1.0f) : std::sin(phi);
            const float y = centreY + r * s;
            // The texture row follows height, not arc length: at radius 0.5 and height 2 the lower
            // equator gets (-0.5 + 1) / 2 = 0.25.
            rows.push_back({r * c, y, {c, s}, (y + fullHeight * 0.5f) / fullHeight});
        }
    };
    addCap(-halfStraight, -rings, 0);
    // Without a straight part the two equators coincide: keep one.
    addCap(halfStraight, halfStraight > kMinLength * 0.5f ? 0 : 1, rings);
    Mesh m;
    AddRevolved(m, rows, n);
    return Finish(std::move(m), "Capsule", options);
}

Mesh MakeSphere(float radius, int sides, int rings, const MeshOptions& options) {
    const float r = CheckedLength("Sphere", "radius", radius, 0.5f);
    const int n = CheckedCount("Sphere", "sides", sides, 3);
    // Two bands are the minimum, since a single one would join pole to pole and give no triangles.
    const int bands = CheckedCount("Sphere", "rings", rings, 2);
    std::vector<ProfileRow> rows;
    for (int k = 0; k <= bands; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(bands);
        const float phi = kPi * (t - 0.5f);
        // As in the capsule, exact values at the ends make AddRevolved treat these rows as poles.
        // With 4 sides and 2 bands the rows hold 4, 5 and 4 vertices and form 8 triangles.
        const bool pole = k == 0 || k == bands;
        const float c = pole ? 0.0f : std::cos(phi);
        const float s = pole ? (k == 0 ? -1.0f : 1.0f) : std::sin(phi);
        rows.push_back({r * c, r * s, {c, s}, t});
    }
    Mesh m;
    AddRevolved(m, rows, n);
    return Finish(std::move(m), "Sphere", options);
}

Mesh MakePlane(const glm::vec2& size, int subdivisionsX, int subdivisionsZ, const MeshOptions& options) {
    const float sx = CheckedLength("Plane", "size.x", size.x, 1.0f);
    const float sz = CheckedLength("Plane", "size.y", size.y, 1.0f);
    const int nx = CheckedCount("Plane", "subdivisions x", subdivisionsX, 1);
    const int nz = CheckedCount("Plane", "subdivisions z", subdivisionsZ, 1);
    Mesh m;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nx);
            const float v = static_cast<float>(j) / static_cast<float>(nz);
            // Rows run towards -Z so that u x v = +Y keeps the winding counter-clockwise from above.
            AddVertex(m, glm::vec3((u - 0.5f) * sx, 0.0f, (0.5f - v) * sz), glm::vec3(0, 1, 0),
                      glm::vec2(u, v));
        }
    }
    // A grid of nx cells has nx + 1 vertices per row. The mesh starts empty, so indices need no
    // offset here.
    const auto columns = static_cast<std::uint32_t>(nx + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(nz); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(nx); ++i) {
            const std::uint32_t p00 = j * columns + i, p10 = p00 + 1, p01 = p00 + columns, p11 = p01 + 1;
            AddTriangle(m, p00, p10, p11);
            AddTriangle(m, p00, p11, p01);
        }
    }
    return Finish(std::move(m), "Plane", options);
}

Mesh MakeRamp(const glm::vec3& size, const MeshOptions& options) {
    const glm::vec3 s(CheckedLength("Ramp", "size.x", size.x, 1.0f),
                      CheckedLength("Ramp", "size.y", size.y, 1.0f),
                      CheckedLength("Ramp", "size.z", size.z, 1.0f));
    // The slope rises from the bottom edge at z0 to the top edge at z1, where a vertical wall
    // closes the ramp.
    const float x0 = -s.x / 2, x1 = s.x / 2, y0 = -s.y / 2, y1 = s.y / 2, z0 = -s.z / 2, z1 = s.z / 2;
    Mesh m;
    // Each face gets its own vertices (hard edges); corners listed counter-clockwise from outside.
    auto addFace = [&m](std::initializer_list<glm::vec3> corners, std::initializer_list<glm::vec2> uvs) {
        const std::vector<glm::vec3> p(corners);
        const std::vector<glm::vec2> t(uvs);
        // The first three corners fix the normal for the whole face, so they must not lie on one
        // line and all corners must share a plane.
        const glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        const std::uint32_t first = VertexIndex(m);
        for (std::size_t i = 0; i < p.size(); ++i) {
            AddVertex(m, p[i], normal, t[i]);
        }
        // Fans out from the first corner: a quad yields (0, 1, 2) and (0, 2, 3), a triangle just
        // (0, 1, 2). This works only for convex faces.
        for (std::uint32_t i = 1; i + 1 < p.size(); ++i) {
            AddTriangle(m, first, first + i, first + i + 1);
        }
    };
    addFace({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    addFace({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The sloping face, listed up the x0 side and down the x1 side so that its normal points up
    // and towards -Z.
    addFace({{x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    addFace({{x1, y0, z0}, {x1, y1, z1}, {x1, y0, z1}}, {{0, 0}, {1, 1}, {1, 0}});
    addFace({{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}, {{0, 0}, {1, 0}, {1, 1}});
    return Finish(std::move(m), "Ramp", options);
}

} // namespace engine
