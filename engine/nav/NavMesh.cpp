/*
 * Turns level triangles and obstacle boxes into a navmesh, then answers nearest-point and path
 * queries on it. Build validates the settings and geometry, flattens them into plain arrays with
 * bounds and a grid size, and hands these to BuildNavMeshData. A failed step returns through Fail,
 * so the caller gets a null navmesh and the logged reason. The def is stored beside the built
 * data, and path queries later snap their ends with its distance.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshInternal.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace engine {
namespace {

// A single-tile navmesh stores vertices as 16-bit cell coordinates; stay well inside that and keep the
// voxel grid to a size that builds in reasonable memory.
constexpr long long kMaxGridCells = 4096LL * 4096LL;
// Applies to each side, while the cell limit applies to the product: a grid 16000 cells long may
// be at most 1048 wide.
constexpr int kMaxGridSide = 16000;
// Detour's DT_VERTS_PER_POLYGON.
constexpr int kMaxVertsPerPoly = 6;

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The result's navMesh stays null, which is what makes ok() false.
NavMeshBuildResult Fail(const std::string& reason) {
    Log::Error(LogTag::Nav, "navmesh build failed: " + reason);
    NavMeshBuildResult result;
    result.error = reason;
    return result;
}

// Empty when the settings can be built with; otherwise what is wrong.
std::string CheckDef(const NavMeshDef& d) {
    // The finite test matters for infinity, which would pass the comparison alone.
    auto positive = [](float v) {
        return std::isfinite(v) && v > 0.0f;
    };
    auto nonNegative = [](float v) {
        return std::isfinite(v) && v >= 0.0f;
    };
    if (!positive(d.cellSize) || !positive(d.cellHeight)) {
        return "cellSize and cellHeight must be positive";
    }
    if (!positive(d.agentHeight) || !nonNegative(d.agentRadius) || !nonNegative(d.agentMaxClimb)) {
        return "agentHeight must be positive, agentRadius and agentMaxClimb not negative";
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(d.agentMaxSlopeDegrees >= 0.0f && d.agentMaxSlopeDegrees < 90.0f)) {
        return "agentMaxSlopeDegrees must be in [0, 90)";
    }
    if (d.vertsPerPoly < 3 || d.vertsPerPoly > kMaxVertsPerPoly) {
        return "vertsPerPoly must be 3 to " + std::to_string(kMaxVertsPerPoly);
    }
    if (!nonNegative(d.regionMinSize) || !nonNegative(d.regionMergeSize) || !nonNegative(d.edgeMaxLength) ||
        !nonNegative(d.edgeMaxError) || !nonNegative(d.detailSampleDistance) ||
        !nonNegative(d.detailSampleMaxError) || !nonNegative(d.snapDistance)) {
        return "region, edge, detail and snap settings must not be negative";
    }
    // Detour numbers its search nodes with 16 bits, hence the upper limit.
    if (d.maxSearchNodes < 1 || d.maxSearchNodes > 65535) {
        return "maxSearchNodes must be 1 to 65535";
    }
    return {};
}

} // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
NavMesh::~NavMesh() = default;

const NavMeshDef& NavMesh::def() const {
    return _impl->def;
}

int NavMesh::polygonCount() const {
    return _impl->data->polygonCount;
}

glm::vec3 NavMesh::boundsMin() const {
    return _impl->data->boundsMin;
}

glm::vec3 NavMesh::boundsMax() const {
    return _impl->data->boundsMax;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    NavPolyRef ref = 0;
    glm::vec3 nearest;
    // The input checks run before Nearest, so it never sees NaN or infinity. A distance of 0 is
    // accepted; a negative one gives no result.
    if (!IsFinite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance) ||
        !_impl->data->Nearest(point, maxDistance, ref, nearest)) {
        return std::nullopt;
    }
    return nearest;
}

NavPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
    const Impl& m = *_impl;
    const float snap = m.def.snapDistance;
    NavPolyRef startRef = 0;
    NavPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    // Both ends must snap. If either fails, the default NavPath is returned: status Invalid and no
    // corners.
    if (!IsFinite(from) || !IsFinite(to) || !m.data->Nearest(from, snap, startRef, start) ||
        !m.data->Nearest(to, snap, endRef, end)) {
        return {};
    }
    return m.data->Path(startRef, start, endRef, end);
}

NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshDef& def) {
    const auto startTime = std::chrono::steady_clock::now();
    if (std::string bad = CheckDef(def); !bad.empty()) {
        return Fail("bad settings: " + bad);
    }
    if (geometry.indices.empty()) {
        return Fail("no triangles");
    }
    if (geometry.indices.size() % 3 != 0) {
        return Fail("index count " + std::to_string(geometry.indices.size()) + " is not a multiple of 3");
    }
    // Counts are held as int from here on, and each vertex becomes three floats, so the vertex
    // limit is a third of the int range.
    if (geometry.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3) ||
        geometry.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Fail("too many vertices or triangles");
    }
    NavBuildInput input;
    input.vertexCount = static_cast<int>(geometry.vertices.size());
    input.triangleCount = static_cast<int>(geometry.indices.size() / 3);
    // Checked before the bounds are computed, since one NaN or infinite coordinate would spoil
    // them and the grid size derived from them.
    for (int i = 0; i < input.vertexCount; ++i) {
        if (!IsFinite(geometry.vertices[static_cast<std::size_t>(i)])) {
            return Fail("vertex " + std::to_string(i) + " is not finite");
        }
    }

    input.vertices.resize(static_cast<std::size_t>(input.vertexCount) * 3);
    // The bounds start inside out, so the first vertex sets both corners.
    input.boundsMin = glm::vec3(std::numeric_limits<float>::max());
    input.boundsMax = glm::vec3(-std::numeric_limits<float>::max());
    for (int i = 0; i < input.vertexCount; ++i) {
        const glm::vec3& v = geometry.vertices[static_cast<std::size_t>(i)];
        input.vertices[static_cast<std::size_t>(i) * 3 + 0] = v.x;
        input.vertices[static_cast<std::size_t>(i) * 3 + 1] = v.y;
        input.vertices[static_cast<std::size_t>(i) * 3 + 2] = v.z;
        input.boundsMin = glm::min(input.boundsMin, v);
        input.boundsMax = glm::max(input.boundsMax, v);
    }
    input.triangles.resize(geometry.indices.size());
    for (int t = 0; t < input.triangleCount; ++t) {
        int abc[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = geometry.indices[static_cast<std::size_t>(t) * 3 + k];
            // Compared while still unsigned, so a huge index cannot turn negative and slip
            // through. This also catches an empty vertex list, where every index is out of range,
            // so the inside-out bounds are never used.
            if (index >= static_cast<std::uint32_t>(input.vertexCount)) {
                return Fail("triangle " + std::to_string(t) + " uses vertex " + std::to_string(index) +
                            " of " + std::to_string(input.vertexCount));
            }
            abc[k] = static_cast<int>(index);
        }
        // Recast only walks on triangles whose (b-a)x(c-a) points up: turn the others over.
        const glm::vec3& a = geometry.vertices[static_cast<std::size_t>(abc[0])];
        const glm::vec3& b = geometry.vertices[static_cast<std::size_t>(abc[1])];
        const glm::vec3& c = geometry.vertices[static_cast<std::size_t>(abc[2])];
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0), so b and c swap
        // and the triangle faces up. A vertical triangle gives 0 and keeps its order.
        if (glm::cross(b - a, c - a).y < 0.0f) {
            std::swap(abc[1], abc[2]);
        }
        for (int k = 0; k < 3; ++k) {
            input.triangles[static_cast<std::size_t>(t) * 3 + k] = abc[k];
        }
    }

    // Recast's grid size: cells across the bounds, rounded.
    input.gridWidth = static_cast<int>((input.boundsMax.x - input.boundsMin.x) / def.cellSize + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest cell: 10.1 m at a cell size of 0.25 is 40.4
    // cells, which becomes 40.
    input.gridHeight = static_cast<int>((input.boundsMax.z - input.boundsMin.z) / def.cellSize + 0.5f);
    // At the default cell size of 0.25 a square level reaches the cell limit at 4096 cells, or
    // 1024 m, a side. The last test bounds the height in vertical cells: 60000 of them at 0.2 is
    // 12000 m.
    if (input.gridWidth > kMaxGridSide || input.gridHeight > kMaxGridSide ||
        static_cast<long long>(input.gridWidth) * input.gridHeight > kMaxGridCells ||
        (input.boundsMax.y - input.boundsMin.y) / def.cellHeight > 60000.0f) {
        return Fail("level is " + std::to_string(input.gridWidth) + " x " + std::to_string(input.gridHeight) +
                    " cells; raise cellSize or cellHeight");
    }
    for (std::size_t i = 0; i < geometry.obstacles.size(); ++i) {
        const NavBox& box = geometry.obstacles[i];
        if (!IsFinite(box.min) || !IsFinite(box.max)) {
            // A bad obstacle only costs itself, unlike a bad vertex, which fails the whole build.
            // The logged number is its position in the caller's list.
            Log::Warning(LogTag::Nav, "obstacle " + std::to_string(i) + " is not finite; skipped");
            continue;
        }
        // Corners may come in either order; sorting them per axis gives a box whose min is never
        // above its max.
        input.obstacles.push_back({glm::min(box.min, box.max), glm::max(box.min, box.max)});
    }

    std::string error;
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    impl->data = BuildNavMeshData(input, def, error);
    // A null result means the build failed, and error then supplies the reason passed on to the
    // caller.
    if (impl->data == nullptr) {
        return Fail(error);
    }

    NavMeshBuildResult result;
    // Covers the validation and copying above as well as the build itself.
    result.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
    char line[160];
    // Must run before the move below, which leaves impl null. snprintf cuts the text to fit the
    // buffer.
    std::snprintf(line, sizeof line, "navmesh built: %d polygons from %d triangles, %d x %d cells, %.1f ms",
                  impl->data->polygonCount, input.triangleCount, input.gridWidth, input.gridHeight,
                  result.buildMilliseconds);
    Log::Info(LogTag::Nav, line);
    // The constructor is private, so make_shared could not call it; this static member can.
    result.navMesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
    return result;
}

} // namespace engine
