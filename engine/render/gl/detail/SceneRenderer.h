/*
 * Draws one frame of the 3D world in two phases that share the scratch arrays at the end of the
 * class. The Collect methods take the world and the camera but no GL functions, and their results
 * are held as instances, runs, quads and line vertices. The drawing methods take the GL functions
 * and work on ranges of those arrays, so collection has to come first. Init must succeed before
 * the first Draw, and Destroy ends the life of the GL objects.
 */
#pragma once

// Internal to the GL renderer.
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/detail/GlFunctions.h"
#include "engine/render/gl/detail/MeshCache.h"
#include "engine/render/gl/detail/ShaderProgram.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Material;
class RenderWorld;
struct RenderStats;
} // namespace engine

namespace engine::gl {

// The camera of one frame.
struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // The vertex shaders compute u_viewProjection * world on column vectors, so this has to equal
    // projection * view. Nothing in the struct keeps the three matrices in step; whoever changes
    // one must update the product.
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::vec3 cameraForward{0, 0, 1};
};

// The 3D pass: opaque mesh batches (instanced), floor decals, blob shadows, transparent meshes
// (back to front within a batch), line ribbons and particles, into the bound framebuffer.
class SceneRenderer {
public:
    bool Init(const Functions& gl, const std::string& header, bool instancing);
    // No destructor here or in ShaderProgram frees GL objects, so this has to be called explicitly
    // while the context is still current.
    void Destroy(const Functions& gl);
    void Draw(const Functions& gl, Engine& engine, const FrameView& view, RenderStats& stats);

private:
    // The lit mesh program, in its single- and double-sided variants.
    struct MeshProgram {
        ShaderProgram program;
        // Locations belong to one linked program, so each variant keeps its own set. GL ignores a
        // uniform write to location -1, which makes that value harmless for a uniform the linker
        // dropped.
        GLint viewProjection = -1;
        GLint toSun = -1;
        GLint sunColour = -1;
        GLint skyAmbient = -1;
        GLint groundAmbient = -1;
        GLint emission = -1;
        GLint unlit = -1;
        bool Build(const Functions& gl, const char* name, const std::string& header);
    };

    // Per-instance input of the mesh shader. An attribute slot holds at most four floats, so the
    // matrix is fed as four columns in slots 3 to 6 and the colour follows in slot 7.
    struct MeshInstance {
        glm::mat4 model;
        glm::vec4 colour;
    };
    // The shader places a corner at centre + axisU * corner.x + axisV * corner.y, so the axes
    // carry both orientation and half size. shape.x selects the kind of quad (kShapeRect,
    // kShapeBlob or kShapeDisc) and shape.y is the soft rim of a disc as a fraction of its radius.
    struct QuadInstance {
        glm::vec3 centre;
        glm::vec3 axisU;
        glm::vec3 axisV;
        glm::vec4 colour;
        glm::vec2 shape;
    };
    struct LineVertex {
        glm::vec3 position;
        glm::vec4 colour;
    };
    // A range of _meshInstances drawn with one mesh and material.
    struct MeshRun {
        // An index, not a pointer, so a run means something only together with the world it was
        // collected from.
        std::size_t batch = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void CollectMeshes(const RenderWorld& world, const FrameView& view, RenderStats& stats);
    void CollectDecalsAndShadows(const RenderWorld& world, const FrameView& view,
                                 const RenderSettings& settings, RenderStats& stats);
    void CollectLines(const RenderWorld& world, const FrameView& view, RenderStats& stats);
    void CollectParticles(const RenderWorld& world, const FrameView& view, RenderStats& stats);
    void DrawMeshRuns(const Functions& gl, const RenderWorld& world, std::size_t firstRun, std::size_t endRun,
                      RenderStats& stats);
    void DrawQuads(const Functions& gl, std::size_t first, std::size_t count, RenderStats& stats);
    void SetMaterialUniforms(const Functions& gl, const MeshProgram& program, const Material& material);
    void SetFrameUniforms(const Functions& gl, const MeshProgram& program, const FrameView& view,
                          const RenderSettings& settings);
    // The quad and line shaders pass their rgb through unchanged, so lighting for them has to
    // happen on the CPU, unlike meshes, which are lit in the vertex shader.
    glm::vec3 LitColour(const glm::vec3& colour, const glm::vec3& normal,
                        const RenderSettings& settings) const;
    // The capacity is taken by reference and belongs to one buffer: always pass the pair that goes
    // together, such as _quadBuffer with _quadCapacity.
    static void Upload(const Functions& gl, GLuint buffer, std::size_t& capacity, const void* data,
                       std::size_t bytes);

    bool _instancing = true;
    MeshProgram _meshProgram;
    MeshProgram _doubleSidedProgram;
    ShaderProgram _quadProgram;
    ShaderProgram _lineProgram;
    GLint _quadViewProjection = -1;
    GLint _lineViewProjection = -1;

    MeshCache _meshes;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    GLuint _quadVao = 0;
    GLuint _quadCorners = 0;
    GLuint _quadBuffer = 0;
    std::size_t _quadCapacity = 0;
    GLuint _lineVao = 0;
    GLuint _lineBuffer = 0;
    std::size_t _lineCapacity = 0;
    long long _frame = 0;
    // The mesh shader uses this direction in a dot product without normalising it, so another
    // length would scale the sunlight.
    glm::vec3 _toSun{0, 1, 0}; // unit, this frame
    bool _sunWarningLogged = false;

    // Per-frame scratch, kept to avoid allocating each frame.
    std::vector<MeshInstance> _meshInstances;
    std::vector<MeshRun> _runs;
    std::size_t _opaqueRuns = 0;
    std::vector<QuadInstance> _quads;
    std::vector<QuadInstance> _sortedQuads;
    // With _decalQuads at 3, quads 0 to 2 are decals and the shadows start at 3. Quads therefore
    // have to be appended in this order.
    std::size_t _decalQuads = 0;  // [0, _decalQuads): decals
    std::size_t _shadowQuads = 0; // then the blob shadows; particles after both
    std::vector<LineVertex> _lineVertices;
    // Pairs compare by the float first and by the index on a tie, so a plain sort gives a
    // repeatable order.
    std::vector<std::pair<float, std::size_t>> _depthOrder;
    std::vector<glm::vec3> _linePoints;
    std::vector<ParticleSprite> _sprites;
};

} // namespace engine::gl
