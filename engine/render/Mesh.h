#pragma once

#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ResourceStore;

// Triangle geometry the renderer draws. Vertex streams are parallel: one normal and one uv per
// position, and either no colours or one per position. Triangles wind counter-clockwise seen
// from the outside, so (b - a) x (c - a) points out of the surface.
// Once handed to renderers a mesh is shared read-only (std::shared_ptr<const Mesh>): build or
// edit a Mesh value, then share it with ShareMesh.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Of the positions; RecalculateBounds refreshes it after an edit.
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    // Fills the colour stream with one colour.
    void SetColour(const glm::vec4& colour);
    // Empty when the streams agree and every index is in range; otherwise what is wrong.
    std::string Validate() const;
};

// A copy where each triangle has its own three vertices and the normal of its face: the
// faceted low-poly look.
Mesh MakeFlatShaded(const Mesh& mesh);

std::shared_ptr<const Mesh> ShareMesh(Mesh mesh);

// Registers a mesh in the resource store under `name` (type Mesh). A malformed or null mesh is
// refused with an error line and false.
bool RegisterMesh(ResourceStore& store, const std::string& name, std::shared_ptr<const Mesh> mesh);
// The registered mesh, read-only; null when there is none.
std::shared_ptr<const Mesh> FindMesh(ResourceStore& store, const std::string& name);

} // namespace engine
