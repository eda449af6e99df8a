/*
 * Collects triangles and quads into indexed geometry and measures finished paths; each shape
 * brings its own vertices, so touching shapes repeat positions rather than share indices.
 */
#include "engine/nav/NavMesh.h"

// The navmesh's input and output types, shared by every navigation backend.

namespace engine {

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
    // Split along the diagonal a-c: in empty geometry, 0, 1, 2 and 0, 2, 3.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

float NavPath::length() const {
    float total = 0.0f;
    // Fewer than two corners give 0.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += glm::distance(corners[i - 1], corners[i]);
    }
    return total;
}

} // namespace engine
