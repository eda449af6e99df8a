#pragma once

// Engine-internal: the native navigation backend's navmesh (Debian's Recast/Detour).

#include "engine/nav/detail/NavBackend.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

// Polygon flag every walkable polygon carries; the default filter matches nothing without it.
inline constexpr unsigned short kNavPolyFlagWalk = 1;

class DetourNavMeshData final : public NavMeshData {
public:
    DetourNavMeshData() = default;
    ~DetourNavMeshData() override;
    DetourNavMeshData(const DetourNavMeshData&) = delete;
    DetourNavMeshData& operator=(const DetourNavMeshData&) = delete;

    bool Nearest(const glm::vec3& point, float maxDistance, NavPolyRef& ref,
                 glm::vec3& nearest) const override;
    NavPath Path(NavPolyRef startRef, const glm::vec3& start, NavPolyRef endRef,
                 const glm::vec3& end) const override;

    dtNavMesh* mesh = nullptr;       // owned
    dtNavMeshQuery* query = nullptr; // owned
    dtQueryFilter filter;
};

inline glm::vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

} // namespace engine
