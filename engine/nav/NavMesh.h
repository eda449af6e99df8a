#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How the walkable cells are split into regions before polygons are made.
enum class NavPartition {
    Watershed, // the best polygons for open floors; the slowest build
    Monotone,  // the fastest build; long thin polygons
    Layers,    // between the two; good for many small overlapping floors
};

// Settings of a navmesh build. Lengths in metres, angles in degrees; "cells" are multiples of
// cellSize (horizontal) or cellHeight (vertical).
struct NavMeshDef {
    float cellSize = 0.25f;
    // Navmesh heights sit up to one cell height above the geometry.
    float cellHeight = 0.2f;
    // Clearance an agent needs above the floor; lower spaces are not walkable.
    float agentHeight = 2.0f;
    // The walkable area keeps this far from ledges and obstacles.
    float agentRadius = 0.5f;
    // Highest step walked up or down (stairs, kerbs, the seam of a ramp).
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // Islands smaller than this many cells squared are dropped.
    float regionMinSize = 8.0f;
    // Regions smaller than this many cells squared merge into a neighbour.
    float regionMergeSize = 20.0f;
    // Border edges longer than this (metres) are split; 0 keeps them whole.
    float edgeMaxLength = 12.0f;
    // How far (cells) a simplified border may stray from the voxel outline.
    float edgeMaxError = 1.3f;
    // 3 to 6.
    int vertsPerPoly = 6;
    // Spacing (cells) of the height samples of the detail mesh; below 0.9 no samples are added.
    float detailSampleDistance = 6.0f;
    // Largest height error (cell heights) the detail mesh may keep.
    float detailSampleMaxError = 1.0f;
    NavPartition partition = NavPartition::Watershed;
    // How far (metres) a path end, a destination or an agent may lie from the navmesh to be snapped onto it.
    float snapDistance = 2.0f;
    // Search nodes of a path query: longer searches end with a partial path.
    int maxSearchNodes = 2048;
};

// An axis-aligned box in world space.
struct NavBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// The walkable geometry of a level, in world space.
// - Triangles: three indices each. Either winding is accepted: every triangle is turned to face up
//   ((b-a)x(c-a) with a positive y) before the build, so give only surfaces meant to be walked on
//   (floors, ramps, stairs); steeper than agentMaxSlopeDegrees is not walkable.
// - Obstacles: the walkable surface inside a box (from its bottom to its top) is carved out, and the
//   agent radius around it. Give walls, crates and pillars as boxes whose bottom is at or below the floor.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<NavBox> obstacles;

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Two triangles a-b-c and a-c-d; the corners go around the quad in either direction.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void AddObstacle(const glm::vec3& min, const glm::vec3& max) { obstacles.push_back({min, max}); }
};

enum class NavPathStatus {
    Invalid,  // no path: an end is not within snapDistance of the navmesh, or no navmesh
    Partial,  // the destination cannot be reached (or the search ran out of nodes); the path ends at the
              // reachable point the search found nearest to it
    Complete, // the path ends at the destination (snapped onto the navmesh)
};

// A straight path: the corners where it turns, from the start to the end (both snapped onto the navmesh).
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    bool reachable() const { return status == NavPathStatus::Complete; }
    bool partial() const { return status == NavPathStatus::Partial; }
    // Sum of the corner-to-corner distances (metres).
    float length() const;
};

class NavMesh;

// Outcome of a build: the navmesh, or null and the reason (which was also logged).
struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> navMesh;
    std::string error;
    // Time the successful build took.
    double buildMilliseconds = 0;

    bool ok() const { return navMesh != nullptr; }
};

// A navigation mesh built once at level load from the level's walkable geometry; answers nearest-point
// and path queries. Queries are for the game thread only (they share one search object).
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Never throws: bad geometry or settings give a failed result with an error line ("Nav: ...").
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshDef& def = {});

    // The nearest point of the navmesh within `maxDistance` (metres, straight-line) of `point`, or none.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    // Path corners between two points, each first snapped within the def's snapDistance.
    NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;

    const NavMeshDef& def() const;
    int polygonCount() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

private:
    friend class NavigationSystem;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
