#pragma once

// Internal to the GL renderer.
#include "engine/render/gl/detail/GlFunctions.h"

#include <memory>
#include <unordered_map>

namespace engine {
struct Mesh;
}

namespace engine::gl {

// A mesh in GPU buffers, with a vertex array whose instance slots are pointed at a shared
// instance buffer before each draw.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const Mesh> source;
};

// Uploads each shared mesh once. Meshes are read-only once shared, so a mesh's identity is its
// content; an entry whose mesh is gone is freed (a new mesh may reuse the address).
class MeshCache {
public:
    // The buffers of `mesh`, uploaded on first use.
    const GpuMesh& Get(const Functions& gl, const std::shared_ptr<const Mesh>& mesh);
    // Frees entries whose mesh no longer exists.
    void Prune(const Functions& gl);
    void Destroy(const Functions& gl);
    std::size_t size() const { return _meshes.size(); }

private:
    void Upload(const Functions& gl, const Mesh& mesh, GpuMesh& gpu);
    static void Free(const Functions& gl, GpuMesh& gpu);
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
};

} // namespace engine::gl
