/*
 * Turns shared meshes into interleaved vertex and index buffers on first request and hands back
 * the stored result afterwards. Entries are keyed by the mesh's address, and a weak reference in
 * the entry tells whether that address still belongs to the mesh that was uploaded. Get uploads or
 * reuses, Prune drops entries whose mesh has gone, and Destroy empties the cache. GL objects are
 * released through Free, so the GL context that made them must be current for these calls.
 */
#include "engine/render/gl/detail/MeshCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/gl/detail/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine::gl {

namespace {

// Upload passes this struct's size and field offsets to GL, so a change to a field's type or count
// needs the matching attribute call changed too.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint8_t colour[4];
};

// Clamping first keeps the rounded value inside a byte: 1.7 gives 255, and 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The returned reference survives later insertions, as map nodes do not move, but not a Prune or
// Destroy that erases the entry.
const GpuMesh& MeshCache::Get(const Functions& gl, const std::shared_ptr<const Mesh>& mesh) {
    auto [it, inserted] = _meshes.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // try_emplace leaves an existing entry untouched. The caller holds a live mesh, so an expired
    // source here must belong to an earlier one.
    if (!inserted && gpu.source.expired()) {
        Free(gl, gpu); // the address belongs to a new mesh now
        inserted = true;
    }
    if (inserted) {
        gpu.source = mesh;
        Upload(gl, *mesh, gpu);
    }
    return gpu;
}

void MeshCache::Upload(const Functions& gl, const Mesh& mesh, GpuMesh& gpu) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    // A colour or normal list of a different length is ignored as a whole, which keeps the loop's
    // indexing in range; white and straight up take its place.
    const bool hasColours = mesh.colours.size() == mesh.positions.size();
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = hasNormals ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = hasColours ? mesh.colours[i] : glm::vec4(1.0f);
        for (int k = 0; k < 4; ++k) {
            vertices[i].colour[k] = ToByte(c[k]);
        }
    }
    gl.GenVertexArrays(1, &gpu.vao);
    gl.GenBuffers(1, &gpu.vertexBuffer);
    gl.GenBuffers(1, &gpu.indexBuffer);
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                  vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(shaders::kPosition);
    gl.VertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(shaders::kNormal);
    gl.VertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(shaders::kColour);
    // GL_TRUE scales the bytes back to 0..1, so 255 reads as 1.0 in the shader.
    gl.VertexAttribPointer(shaders::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    // The index buffer binding is stored in the vertex array, so this must happen while gpu.vao is
    // bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                  GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Instance slots are set per draw; their divisor is part of the vertex array.
    for (unsigned slot = shaders::kModel0; slot <= shaders::kInstanceColour; ++slot) {
        gl.VertexAttribDivisor(slot, 1);
    }
    gl.BindVertexArray(0);
}

void MeshCache::Prune(const Functions& gl) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            Free(gl, it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Destroy(const Functions& gl) {
    for (auto& [mesh, gpu] : _meshes) {
        Free(gl, gpu);
    }
    _meshes.clear();
}

void MeshCache::Free(const Functions& gl, GpuMesh& gpu) {
    gl.DeleteVertexArrays(1, &gpu.vao);
    gl.DeleteBuffers(1, &gpu.vertexBuffer);
    gl.DeleteBuffers(1, &gpu.indexBuffer);
    // Resetting the names and the source lets Get refill the same entry.
    gpu = GpuMesh{};
}

} // namespace engine::gl
