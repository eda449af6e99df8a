#pragma once

// Engine-internal: the Detour side of NavMesh, shared by the navigation sources only.
// Game code includes NavMesh.h, never this.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

// Polygon flag every walkable polygon carries; the default filter matches nothing without it.
inline constexpr unsigned short kNavPolyFlagWalk = 1;

struct NavMesh::Impl {
    NavMeshDef def;
    dtNavMesh* mesh = nullptr;       // owned
    dtNavMeshQuery* query = nullptr; // owned
    dtQueryFilter filter;
    int polygonCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The nearest navmesh point within `maxDistance` (straight-line) and its polygon; false when none.
    bool Nearest(const glm::vec3& point, float maxDistance, dtPolyRef& ref, glm::vec3& nearest) const;
};

inline glm::vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

} // namespace engine
