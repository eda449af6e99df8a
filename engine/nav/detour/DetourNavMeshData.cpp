/*
 * Turns triangle geometry into a navmesh with Recast and answers nearest-point and path queries on
 * it with Detour. BuildNavMeshData runs the stages in a fixed order, each working on what the
 * earlier ones left: triangles, heightfield, compact heightfield, regions, contours, polygons,
 * detail mesh, and finally one packed Detour tile. A stage that fails ends the build with a null
 * result and a reason in the error string. The finished object carries the mesh, the query over it
 * and the filter; Nearest yields the polygon refs that Path takes as its two ends.
 */
#include "engine/nav/detour/DetourNavMeshData.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace engine {
namespace {

// Path keeps an array of this many refs on the stack. A corridor cut off at this length does not
// end on the destination polygon, so Path reports it as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 256;

// Recast reports through a context: warnings go to the log at once, the last error is kept for the
// failure message of the step that failed.
class BuildContext : public rcContext {
public:
    // The base constructor switches both logging and timing on; only logging is wanted here.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // Progress messages match neither branch and are dropped. A later error replaces an earlier
    // one, so StepFailed quotes the most recent.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length is clamped to zero, since the cast would turn it into a huge size.
        std::string text(msg, static_cast<std::size_t>(len > 0 ? len : 0));
        if (category == RC_LOG_ERROR) {
            lastError = std::move(text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning(LogTag::Nav, "recast: " + text);
        }
    }
};

std::string StepFailed(const char* step, const BuildContext& ctx) {
    std::string reason = std::string(step) + " failed";
    if (!ctx.lastError.empty()) {
        reason += " (" + ctx.lastError + ")";
    }
    return reason;
}

// Lets unique_ptr release Recast objects through their own free functions, so each early return in
// the build cleans up what was allocated before it.
template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

// Keeps the point of a batch of polygons nearest to a centre (true distance; Detour's own nearest-polygon
// search weighs heights over a polygon differently).
class NearestPolygon : public dtPolyQuery {
public:
    // Both arguments are kept by reference or pointer, so they must outlive this object.
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : _query(query), _center(center) {}

    // Detour may call this several times for one search; the best result lives in members so that
    // it carries over from batch to batch.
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
            // Strictly less, so the first of several equally near polygons wins.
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
    // Zero is Detour's null ref and means that no polygon was found.
    dtPolyRef bestRef = 0;
    float best[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& _query;
    const float* _center;
};

std::unique_ptr<NavMeshData> Fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

} // namespace

// The query refers to the mesh, so it goes first. Both free functions accept null, which lets a
// half-built object be destroyed when the build fails.
DetourNavMeshData::~DetourNavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Leaves ref and nearest untouched when it returns false.
bool DetourNavMeshData::Nearest(const glm::vec3& point, float maxDistance, NavPolyRef& ref,
                                glm::vec3& nearest) const {
    if (query == nullptr) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon collect(*query, center);
    query->queryPolygons(center, halfExtents, &filter, &collect);
    // The search volume is a box, so its corners reach beyond maxDistance. With maxDistance 2, a
    // point offset by (1.5, 0, 1.5) lies in the box, but its squared distance 4.5 exceeds 4 and it
    // is rejected.
    if (collect.bestRef == 0 || collect.bestDistanceSquared > maxDistance * maxDistance) {
        return false;
    }
    ref = collect.bestRef;
    nearest = ToVec3(collect.best);
    return true;
}

// Finds the polygon corridor first, then pulls a straight path through it to get the corners. Each
// failure returns the path as constructed, without corners. Both refs should come from this mesh,
// with the points already on their polygons.
NavPath DetourNavMeshData::Path(NavPolyRef startRef, const glm::vec3& start, NavPolyRef endRef,
                                const glm::vec3& snappedEnd) const {
    NavPath path;
    glm::vec3 end = snappedEnd;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus found =
        query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) {
        return path;
    }
    bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
    if (polys[polyCount - 1] != endRef) {
        // End at the point of the last reachable polygon nearest to the destination.
        float closest[3];
        // The straight path must end inside the corridor, so the destination is moved onto its
        // last polygon before the corners are computed.
        if (dtStatusFailed(query->closestPointOnPoly(polys[polyCount - 1], &end.x, closest, nullptr))) {
            return path;
        }
        end = ToVec3(closest);
    }
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    const dtStatus straight = query->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr,
                                                      nullptr, &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return path;
    }
    // The corridor may reach the destination while its corners do not fit: the first 256 are kept,
    // and the path counts as partial because it stops short.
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

// Returns null and sets error on failure. Sizes in def are world units unless a step below treats
// them as cell counts.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavBuildInput& input, const NavMeshDef& def,
                                              std::string& error) {
    BuildContext ctx;
    // Every triangle starts unwalkable, and the marking call only raises those below the slope
    // limit. The steep ones are still rasterised, so they block space without becoming ground.
    std::vector<unsigned char> areas(static_cast<std::size_t>(input.triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, def.agentMaxSlopeDegrees, input.vertices.data(), input.vertexCount,
                            input.triangles.data(), input.triangleCount, areas.data());
    bool anyWalkable = false;
    for (unsigned char area : areas) {
        anyWalkable = anyWalkable || area != RC_NULL_AREA;
    }
    if (!anyWalkable) {
        return Fail(error, "no walkable triangles (all degenerate or steeper than " +
                               std::to_string(static_cast<int>(def.agentMaxSlopeDegrees)) + " degrees)");
    }

    const float bmin[3] = {input.boundsMin.x, input.boundsMin.y, input.boundsMin.z};
    const float bmax[3] = {input.boundsMax.x, input.boundsMax.y, input.boundsMax.z};
    const int gridWidth = input.gridWidth;
    const int gridHeight = input.gridHeight;

    // Voxel sizes of the agent.
    const int walkableHeight = static_cast<int>(std::ceil(def.agentHeight / def.cellHeight));
    // Climb rounds down while height and radius round up, so voxel rounding never grants the agent
    // more than def allows. With cellHeight 0.25, a climb of 0.4 becomes 1 voxel (1.6 down) and a
    // height of 1.8 becomes 8 (7.2 up).
    const int walkableClimb = static_cast<int>(std::floor(def.agentMaxClimb / def.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(def.agentRadius / def.cellSize));

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, gridWidth, gridHeight, bmin, bmax, def.cellSize, def.cellHeight)) {
        return Fail(error, StepFailed("heightfield", ctx));
    }
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), input.vertexCount, input.triangles.data(),
                              areas.data(), input.triangleCount, *solid, walkableClimb)) {
        return Fail(error, StepFailed("rasterisation", ctx));
    }
    // This filter makes spans walkable while the next two take walkability away. Run after them,
    // it could bring back spans they had rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        return Fail(error, StepFailed("compact heightfield", ctx));
    }
    // The compact heightfield holds its own data, so the large voxel grid can be released before
    // the remaining stages allocate theirs.
    solid.reset();

    // Obstacles first, so that the erosion below also keeps the agent radius away from them.
    for (const NavBox& box : input.obstacles) {
        rcMarkBoxArea(&ctx, &box.min.x, &box.max.x, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
        return Fail(error, StepFailed("erosion", ctx));
    }

    // The setting is a side length in cells, while Recast wants an area in cells: 8 becomes 64,
    // and 2.5 becomes 6 after truncation.
    const int minRegionArea = static_cast<int>(def.regionMinSize * def.regionMinSize);
    const int mergeRegionArea = static_cast<int>(def.regionMergeSize * def.regionMergeSize);
    // Stays false for a partition value without a case, which then ends the build as a failed
    // step.
    bool regions = false;
    switch (def.partition) {
    case NavPartition::Watershed:
        // Watershed regions grow along the distance field, so it has to be built first; the other
        // two methods do without it.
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
        return Fail(error, StepFailed("regions", ctx));
    }

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    // Converts world units to cells: 12 with a cellSize of 0.5 gives 24.
    const int maxEdgeLength = static_cast<int>(def.edgeMaxLength / def.cellSize);
    if (!contours || !rcBuildContours(&ctx, *chf, def.edgeMaxError, maxEdgeLength, *contours)) {
        return Fail(error, StepFailed("contours", ctx));
    }
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, def.vertsPerPoly, *pmesh)) {
        return Fail(error, StepFailed("polygons", ctx));
    }
    // Recast treats an empty result as success, so it is caught here, with a message naming the
    // likely settings.
    if (pmesh->npolys == 0) {
        return Fail(error, "no walkable area left (too narrow for agentRadius " +
                               std::to_string(def.agentRadius) +
                               ", too low for agentHeight, or covered by obstacles)");
    }
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Below 0.9 the distance becomes 0, which turns off height sampling inside polygons. Otherwise
    // it is scaled by the cell size: 6 with cells of 0.5 samples every 3 units.
    const float sampleDistance =
        def.detailSampleDistance < 0.9f ? 0.0f : def.cellSize * def.detailSampleDistance;
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, sampleDistance,
                                         def.cellHeight * def.detailSampleMaxError, *dmesh)) {
        return Fail(error, StepFailed("detail mesh", ctx));
    }
    chf.reset();
    contours.reset();
    // Polygons store vertex indices in 16 bits with 0xffff reserved as the null index, so 65534
    // vertices pass and 65535 do not.
    if (pmesh->nverts >= 0xffff) {
        return Fail(error, "too many vertices for one tile (" + std::to_string(pmesh->nverts) + ")");
    }

    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = 0;
        }
        // The filter selects by flags, not by area, so a polygon without this flag would be
        // invisible to the queries.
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
    // These three are in world units, unlike the voxel counts passed to Recast above.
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
    // Packing copies the arrays into one new buffer, which this function must free until the mesh
    // takes it over.
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        return Fail(error, "could not pack the navmesh data");
    }
    auto data = std::make_unique<DetourNavMeshData>();
    data->mesh = dtAllocNavMesh();
    if (data->mesh == nullptr) {
        dtFree(navData);
        return Fail(error, "out of memory");
    }
    if (dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData); // the mesh owns the data only once it took the tile
        return Fail(error, "could not load the navmesh data");
    }
    data->query = dtAllocNavMeshQuery();
    // From here a failure needs no manual freeing: destroying data releases the query and the
    // mesh, and the mesh frees its tile.
    if (data->query == nullptr || dtStatusFailed(data->query->init(data->mesh, def.maxSearchNodes))) {
        return Fail(error, "could not make the query object");
    }
    data->filter.setIncludeFlags(kNavPolyFlagWalk);
    data->filter.setExcludeFlags(0);
    data->polygonCount = pmesh->npolys;
    data->boundsMin = ToVec3(pmesh->bmin);
    data->boundsMax = ToVec3(pmesh->bmax);
    return data;
}

} // namespace engine
