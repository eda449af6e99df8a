#pragma once

// Engine-internal: the navmesh's insides, shared by the navigation sources only.
// Game code includes NavMesh.h, never this.

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavBackend.h"

#include <memory>

namespace engine {

struct NavMesh::Impl {
    NavMeshDef def;
    std::unique_ptr<NavMeshData> data;
};

} // namespace engine
