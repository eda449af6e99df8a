#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/detail/NavMeshInternal.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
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
constexpr int kMaxGridSide = 16000;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 256;

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Recast reports through a context: warnings go to the log at once, the last error is kept for the
// failure message of the step that failed.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        std::string text(msg, static_cast<std::size_t>(len > 0 ? len : 0));
        if (category == RC_LOG_ERROR) {
            lastError = std::move(text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning("nav: recast: " + text);
        }
    }
};

NavMeshBuildResult Fail(const std::string& reason) {
    Log::Error("nav: navmesh build failed: " + reason);
    NavMeshBuildResult result;
    result.error = reason;
    return result;
}

std::string StepFailed(const char* step, const BuildContext& ctx) {
    std::string reason = std::string(step) + " failed";
    if (!ctx.lastError.empty()) {
        reason += " (" + ctx.lastError + ")";
    }
    return reason;
}

// Empty when the settings can be built with; otherwise what is wrong.
std::string CheckDef(const NavMeshDef& d) {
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
    if (!(d.agentMaxSlopeDegrees >= 0.0f && d.agentMaxSlopeDegrees < 90.0f)) {
        return "agentMaxSlopeDegrees must be in [0, 90)";
    }
    if (d.vertsPerPoly < 3 || d.vertsPerPoly > DT_VERTS_PER_POLYGON) {
        return "vertsPerPoly must be 3 to " + std::to_string(DT_VERTS_PER_POLYGON);
    }
    if (!nonNegative(d.regionMinSize) || !nonNegative(d.regionMergeSize) || !nonNegative(d.edgeMaxLength) ||
        !nonNegative(d.edgeMaxError) || !nonNegative(d.detailSampleDistance) ||
        !nonNegative(d.detailSampleMaxError) || !nonNegative(d.snapDistance)) {
        return "region, edge, detail and snap settings must not be negative";
    }
    if (d.maxSearchNodes < 1 || d.maxSearchNodes > 65535) {
        return "maxSearchNodes must be 1 to 65535";
    }
    return {};
}

template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

// Keeps the point of a batch of polygons nearest to a centre (true distance; Detour's own nearest-polygon
// search weighs heights over a polygon differently).
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool overPoly = false;
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, &overPoly))) {
                continue;
            }
            const float dx = closest[0] - _center[0];
            const float dy = closest[1] - _center[1];
            const float dz = closest[2] - _center[2];
            const float d2 = dx * dx + dy * dy + dz * dz;
            if (d2 < bestDistanceSquared) {
                bestDistanceSquared = d2;
                bestRef = refs[i];
                best[0] = closest[0];
                best[1] = closest[1];
                best[2] = closest[2];
            }
        }
    }

    float bestDistanceSquared = std::numeric_limits<float>::max();
    dtPolyRef bestRef = 0;
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& _query;
    const float* _center;
};

} // namespace

// ---------------------------------------------------------------- geometry and paths

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void NavMeshGeometry::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const glm::vec3& d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += glm::distance(corners[i - 1], corners[i]);
    }
    return total;
}

// ---------------------------------------------------------------- navmesh

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

bool NavMesh::Impl::Nearest(const glm::vec3& point, float maxDistance, dtPolyRef& ref,
                            glm::vec3& nearest) const {
    if (query == nullptr || !IsFinite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon collect(*query, center);
    query->queryPolygons(center, halfExtents, &filter, &collect);
    if (collect.bestRef == 0 || collect.bestDistanceSquared > maxDistance * maxDistance) {
        return false;
    }
    ref = collect.bestRef;
    nearest = ToVec3(collect.best);
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
}

NavMesh::~NavMesh() = default;

const NavMeshDef& NavMesh::def() const {
    return _impl->def;
}

int NavMesh::polygonCount() const {
    return _impl->polygonCount;
}

glm::vec3 NavMesh::boundsMin() const {
    return _impl->boundsMin;
}

glm::vec3 NavMesh::boundsMax() const {
    return _impl->boundsMax;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!_impl->Nearest(point, maxDistance, ref, nearest)) {
        return std::nullopt;
    }
    return nearest;
}

NavPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    const Impl& m = *_impl;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    if (!m.Nearest(from, m.def.snapDistance, startRef, start) ||
        !m.Nearest(to, m.def.snapDistance, endRef, end)) {
        return path;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus found =
        m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) {
        return path;
    }
    bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (polys[polyCount - 1] != endRef) {
        // End at the point of the last reachable polygon nearest to the destination.
        float closest[3];
        if (dtStatusFailed(m.query->closestPointOnPoly(polys[polyCount - 1], &end.x, closest, nullptr))) {
            return path;
        }
        end = ToVec3(closest);
    }
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    const dtStatus straight = m.query->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr,
                                                        nullptr, &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return path;
    }
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) {
        partial = true;
    }
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(ToVec3(&corners[i * 3]));
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

// ---------------------------------------------------------------- build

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
    if (geometry.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3) ||
        geometry.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Fail("too many vertices or triangles");
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
    for (int i = 0; i < vertexCount; ++i) {
        if (!IsFinite(geometry.vertices[static_cast<std::size_t>(i)])) {
            return Fail("vertex " + std::to_string(i) + " is not finite");
        }
    }

    std::vector<float> verts(static_cast<std::size_t>(vertexCount) * 3);
    for (int i = 0; i < vertexCount; ++i) {
        const glm::vec3& v = geometry.vertices[static_cast<std::size_t>(i)];
        verts[static_cast<std::size_t>(i) * 3 + 0] = v.x;
        verts[static_cast<std::size_t>(i) * 3 + 1] = v.y;
        verts[static_cast<std::size_t>(i) * 3 + 2] = v.z;
    }
    std::vector<int> tris(geometry.indices.size());
    for (int t = 0; t < triangleCount; ++t) {
        int abc[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = geometry.indices[static_cast<std::size_t>(t) * 3 + k];
            if (index >= static_cast<std::uint32_t>(vertexCount)) {
                return Fail("triangle " + std::to_string(t) + " uses vertex " + std::to_string(index) +
                            " of " + std::to_string(vertexCount));
            }
            abc[k] = static_cast<int>(index);
        }
        // Recast only walks on triangles whose (b-a)x(c-a) points up: turn the others over.
        const glm::vec3& a = geometry.vertices[static_cast<std::size_t>(abc[0])];
        const glm::vec3& b = geometry.vertices[static_cast<std::size_t>(abc[1])];
        const glm::vec3& c = geometry.vertices[static_cast<std::size_t>(abc[2])];
        if (glm::cross(b - a, c - a).y < 0.0f) {
            std::swap(abc[1], abc[2]);
        }
        tris[static_cast<std::size_t>(t) * 3 + 0] = abc[0];
        tris[static_cast<std::size_t>(t) * 3 + 1] = abc[1];
        tris[static_cast<std::size_t>(t) * 3 + 2] = abc[2];
    }

    BuildContext ctx;
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, def.agentMaxSlopeDegrees, verts.data(), vertexCount, tris.data(),
                            triangleCount, areas.data());
    bool anyWalkable = false;
    for (unsigned char area : areas) {
        anyWalkable = anyWalkable || area != RC_NULL_AREA;
    }
    if (!anyWalkable) {
        return Fail("no walkable triangles (all degenerate or steeper than " +
                    std::to_string(static_cast<int>(def.agentMaxSlopeDegrees)) + " degrees)");
    }

    float bmin[3];
    float bmax[3];
    rcCalcBounds(verts.data(), vertexCount, bmin, bmax);
    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(bmin, bmax, def.cellSize, &gridWidth, &gridHeight);
    if (gridWidth > kMaxGridSide || gridHeight > kMaxGridSide ||
        static_cast<long long>(gridWidth) * gridHeight > kMaxGridCells ||
        (bmax[1] - bmin[1]) / def.cellHeight > 60000.0f) {
        return Fail("level is " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight) +
                    " cells; raise cellSize or cellHeight");
    }

    // Voxel sizes of the agent.
    const int walkableHeight = static_cast<int>(std::ceil(def.agentHeight / def.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(def.agentMaxClimb / def.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(def.agentRadius / def.cellSize));

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, gridWidth, gridHeight, bmin, bmax, def.cellSize, def.cellHeight)) {
        return Fail(StepFailed("heightfield", ctx));
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, tris.data(), areas.data(), triangleCount,
                              *solid, walkableClimb)) {
        return Fail(StepFailed("rasterisation", ctx));
    }
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        return Fail(StepFailed("compact heightfield", ctx));
    }
    solid.reset();

    // Obstacles first, so that the erosion below also keeps the agent radius away from them.
    for (std::size_t i = 0; i < geometry.obstacles.size(); ++i) {
        const NavBox& box = geometry.obstacles[i];
        if (!IsFinite(box.min) || !IsFinite(box.max)) {
            Log::Warning("nav: obstacle " + std::to_string(i) + " is not finite; skipped");
            continue;
        }
        const glm::vec3 lo = glm::min(box.min, box.max);
        const glm::vec3 hi = glm::max(box.min, box.max);
        rcMarkBoxArea(&ctx, &lo.x, &hi.x, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
        return Fail(StepFailed("erosion", ctx));
    }

    const int minRegionArea = static_cast<int>(def.regionMinSize * def.regionMinSize);
    const int mergeRegionArea = static_cast<int>(def.regionMergeSize * def.regionMergeSize);
    bool regions = false;
    switch (def.partition) {
    case NavPartition::Watershed:
        regions =
            rcBuildDistanceField(&ctx, *chf) && rcBuildRegions(&ctx, *chf, 0, minRegionArea, mergeRegionArea);
        break;
    case NavPartition::Monotone:
        regions = rcBuildRegionsMonotone(&ctx, *chf, 0, minRegionArea, mergeRegionArea);
        break;
    case NavPartition::Layers:
        regions = rcBuildLayerRegions(&ctx, *chf, 0, minRegionArea);
        break;
    }
    if (!regions) {
        return Fail(StepFailed("regions", ctx));
    }

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    const int maxEdgeLength = static_cast<int>(def.edgeMaxLength / def.cellSize);
    if (!contours || !rcBuildContours(&ctx, *chf, def.edgeMaxError, maxEdgeLength, *contours)) {
        return Fail(StepFailed("contours", ctx));
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, def.vertsPerPoly, *pmesh)) {
        return Fail(StepFailed("polygons", ctx));
    }
    if (pmesh->npolys == 0) {
        return Fail("no walkable area left (too narrow for agentRadius " + std::to_string(def.agentRadius) +
                    ", too low for agentHeight, or covered by obstacles)");
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    const float sampleDistance =
        def.detailSampleDistance < 0.9f ? 0.0f : def.cellSize * def.detailSampleDistance;
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, sampleDistance,
                                         def.cellHeight * def.detailSampleMaxError, *dmesh)) {
        return Fail(StepFailed("detail mesh", ctx));
    }
    chf.reset();
    contours.reset();
    if (pmesh->nverts >= 0xffff) {
        return Fail("too many vertices for one tile (" + std::to_string(pmesh->nverts) + ")");
    }

    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = 0;
        }
        pmesh->flags[i] = kNavPolyFlagWalk;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = def.agentHeight;
    params.walkableRadius = def.agentRadius;
    params.walkableClimb = def.agentMaxClimb;
    for (int k = 0; k < 3; ++k) {
        params.bmin[k] = pmesh->bmin[k];
        params.bmax[k] = pmesh->bmax[k];
    }
    params.cs = def.cellSize;
    params.ch = def.cellHeight;
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        return Fail("could not pack the navmesh data");
    }
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    impl->mesh = dtAllocNavMesh();
    if (impl->mesh == nullptr) {
        dtFree(navData);
        return Fail("out of memory");
    }
    if (dtStatusFailed(impl->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData); // the mesh owns the data only once it took the tile
        return Fail("could not load the navmesh data");
    }
    impl->query = dtAllocNavMeshQuery();
    if (impl->query == nullptr || dtStatusFailed(impl->query->init(impl->mesh, def.maxSearchNodes))) {
        return Fail("could not make the query object");
    }
    impl->filter.setIncludeFlags(kNavPolyFlagWalk);
    impl->filter.setExcludeFlags(0);
    impl->polygonCount = pmesh->npolys;
    impl->boundsMin = ToVec3(pmesh->bmin);
    impl->boundsMax = ToVec3(pmesh->bmax);

    NavMeshBuildResult result;
    result.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
    char line[160];
    std::snprintf(line, sizeof line,
                  "nav: navmesh built: %d polygons from %d triangles, %d x %d cells, %.1f ms",
                  impl->polygonCount, triangleCount, gridWidth, gridHeight, result.buildMilliseconds);
    Log::Info(line);
    result.navMesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
    return result;
}

} // namespace engine
