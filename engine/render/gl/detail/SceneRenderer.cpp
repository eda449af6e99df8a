/*
 * Draws one frame by gathering meshes, decals, blob shadows, lines and particles into CPU arrays,
 * uploading those to three dynamic buffers, and then issuing the draws from opaque to blended.
 * Init must succeed before Draw. Draw settles the sun direction before collecting, because decals
 * are lit on the CPU. Decals, shadows and particles share one quad array, and the section counts
 * that locate them depend on the order of the collect calls. Mesh runs refer to the world's
 * batches by index, so the batches must stay unchanged from collection to drawing.
 */
#include "engine/render/gl/detail/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/detail/Shaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine::gl {

namespace {

// The six planes of the view volume (ax + by + cz + d >= 0 inside), from a GL clip matrix.
struct Frustum {
    // The planes are not normalised. Intersects uses just the sign of the result, so the values
    // must not be read as distances.
    std::array<glm::vec4, 6> planes;

    // glm indexes by column and then row, so r0 to r3 are the matrix rows. A point is inside when
    // -w <= x <= w, and likewise for y and z; x >= -w becomes dot(r3 + r0, p) >= 0, and x <= w
    // becomes dot(r3 - r0, p) >= 0.
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& b) const {
        // For each plane, test the box corner farthest along the plane's normal: if that one is
        // outside, so is the whole box. With the plane x >= 0, a box from x = -3 to -1 tests -1
        // and is rejected, while one from -3 to 1 tests 1 and stays. A box near a frustum corner
        // can pass although it is out of view, which costs a needless draw but loses nothing
        // visible.
        for (const glm::vec4& p : planes) {
            const glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                                p.z >= 0 ? b.max.z : b.min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) {
                return false;
            }
        }
        return true;
    }
};

constexpr float kShadowLift = 0.01f; // metres above the ground, with polygon offset on top

// Linear light to display values, as the shaders encode them (close to the sRGB curve).
glm::vec3 Encode(glm::vec3 c) {
    // The clamp keeps negative values out of the square root. Black and white map to themselves,
    // and 0.25 becomes 1.138 * 0.5 - 0.138 * 0.25 = 0.5345.
    c = glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f));
    return 1.138f * glm::sqrt(c) - 0.138f * c;
}

// Alpha is a blend weight and not light, so it passes through unencoded.
glm::vec4 Encode(const glm::vec4& c) {
    return glm::vec4(Encode(glm::vec3(c)), c.w);
}

} // namespace

// Uniform locations belong to one linked program, so both mesh variants keep their own set. On
// failure the locations are left as they were.
bool SceneRenderer::MeshProgram::Build(const Functions& gl, const char* name, const std::string& header) {
    if (!program.Build(gl, name, header, shaders::kMeshVertex, shaders::kMeshFragment)) {
        return false;
    }
    viewProjection = program.Uniform(gl, "u_viewProjection");
    toSun = program.Uniform(gl, "u_toSun");
    sunColour = program.Uniform(gl, "u_sunColour");
    skyAmbient = program.Uniform(gl, "u_skyAmbient");
    groundAmbient = program.Uniform(gl, "u_groundAmbient");
    emission = program.Uniform(gl, "u_emission");
    unlit = program.Uniform(gl, "u_unlit");
    return true;
}

// The programs are built first and the chain stops at the first failure, before any buffer exists.
// The instancing flag affects mesh drawing alone; quads are drawn instanced either way.
bool SceneRenderer::Init(const Functions& gl, const std::string& header, bool instancing) {
    _instancing = instancing;
    if (!_meshProgram.Build(gl, "mesh", header) ||
        !_doubleSidedProgram.Build(gl, "double-sided mesh", header + "#define DOUBLE_SIDED 1\n") ||
        !_quadProgram.Build(gl, "quad", header, shaders::kQuadVertex, shaders::kQuadFragment) ||
        !_lineProgram.Build(gl, "line", header, shaders::kLineVertex, shaders::kLineFragment)) {
        return false;
    }
    _quadViewProjection = _quadProgram.Uniform(gl, "u_viewProjection");
    _lineViewProjection = _lineProgram.Uniform(gl, "u_viewProjection");

    gl.GenBuffers(1, &_instanceBuffer);

    // Quads: a unit corner strip, and per-instance centre, axes, colour and shape.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl.GenVertexArrays(1, &_quadVao);
    gl.GenBuffers(1, &_quadCorners);
    gl.GenBuffers(1, &_quadBuffer);
    gl.BindVertexArray(_quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(shaders::kQuadCorner);
    // A stride of 0 means the corner pairs are tightly packed.
    gl.VertexAttribPointer(shaders::kQuadCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The instance slots are enabled here without pointers. DrawQuads sets those, since the start
    // offset differs between the ground quads and the particles.
    for (unsigned slot = shaders::kQuadCentre; slot <= shaders::kQuadShape; ++slot) {
        gl.EnableVertexAttribArray(slot);
        gl.VertexAttribDivisor(slot, 1);
    }

    gl.GenVertexArrays(1, &_lineVao);
    gl.GenBuffers(1, &_lineBuffer);
    gl.BindVertexArray(_lineVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    // These pointers can be set once: the vertex array remembers the buffer's name, which stays
    // the same when Upload gives that buffer larger storage.
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(LineVertex, colour)));
    gl.BindVertexArray(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    return CheckErrors(gl, "scene set-up");
}

void SceneRenderer::Destroy(const Functions& gl) {
    _meshProgram.program.Destroy(gl);
    _doubleSidedProgram.program.Destroy(gl);
    _quadProgram.Destroy(gl);
    _lineProgram.Destroy(gl);
    _meshes.Destroy(gl);
    // GL ignores zero names, so the last entry deletes nothing, and neither do buffers that Init
    // did not reach.
    const GLuint buffers[5] = {_instanceBuffer, _quadCorners, _quadBuffer, _lineBuffer, 0};
    gl.DeleteBuffers(5, buffers);
    const GLuint arrays[2] = {_quadVao, _lineVao};
    gl.DeleteVertexArrays(2, arrays);
    _instanceBuffer = _quadCorners = _quadBuffer = _lineBuffer = _quadVao = _lineVao = 0;
}

// Replaces the start of a buffer, reallocating when the data outgrows it. The extra half avoids a
// reallocation for each small increase: 3000 bytes in an empty buffer reserve 4500, so 4400 bytes
// fit next time, while 2000 bytes reserve the minimum of 4096. Zero bytes reserve and copy
// nothing. The capacity must be the one kept for this same buffer.
void SceneRenderer::Upload(const Functions& gl, GLuint buffer, std::size_t& capacity, const void* data,
                           std::size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max<std::size_t>(bytes + bytes / 2, 4096);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) {
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// The normal must have unit length. Its y picks the ambient mix: 1 (up) gives pure sky, 0 an even
// blend and -1 pure ground. Surfaces turned away from the sun get no sunlight instead of a
// negative amount. _toSun must already be set for this frame.
glm::vec3 SceneRenderer::LitColour(const glm::vec3& colour, const glm::vec3& normal,
                                   const RenderSettings& settings) const {
    const SceneLighting& l = settings.lighting;
    const glm::vec3 ambient = glm::mix(l.groundAmbient, l.skyAmbient, normal.y * 0.5f + 0.5f);
    return colour * (ambient + l.sunColour * std::max(glm::dot(normal, _toSun), 0.0f));
}

void SceneRenderer::Draw(const Functions& gl, Engine& engine, const FrameView& view, RenderStats& stats) {
    ++_frame;
    // Stands in when the engine has no settings system, so the code below can rely on a valid
    // reference.
    static const RenderSettings kDefaults;
    const RenderSettings* found = engine.FindSystem<RenderSettings>();
    const RenderSettings& settings = found != nullptr ? *found : kDefaults;
    const RenderWorld* world = engine.FindSystem<RenderWorld>();
    if (world == nullptr) {
        return;
    }
    const glm::vec3 sun = settings.lighting.sunDirection;
    const float sunLength = glm::length(sun);
    // A tiny length would make the division unstable and an infinite one would yield NaN. A NaN
    // length fails the first comparison and so takes the fallback too.
    if (sunLength > 1e-6f && std::isfinite(sunLength)) {
        _toSun = -sun / sunLength;
    } else {
        // The flag limits the warning to one for this renderer, as the condition could otherwise
        // log every frame.
        if (!_sunWarningLogged) {
            Log::Warning(LogTag::Render,
                         "the sun direction has no length; lighting from the default direction");
            _sunWarningLogged = true;
        }
        // The stored direction is the way the light travels, so it is negated to point towards the
        // sun, as above.
        _toSun = glm::normalize(-SceneLighting{}.sunDirection);
    }

    // Order matters here: CollectDecalsAndShadows clears the shared quad array and
    // CollectParticles appends to it.
    CollectMeshes(*world, view, stats);
    CollectDecalsAndShadows(*world, view, settings, stats);
    CollectLines(*world, view, stats);
    CollectParticles(*world, view, stats);

    // Each buffer is filled once, before the first draw. The draws then pick their part by offset
    // and need no further uploads.
    Upload(gl, _instanceBuffer, _instanceCapacity, _meshInstances.data(),
           _meshInstances.size() * sizeof(MeshInstance));
    Upload(gl, _quadBuffer, _quadCapacity, _quads.data(), _quads.size() * sizeof(QuadInstance));
    Upload(gl, _lineBuffer, _lineCapacity, _lineVertices.data(), _lineVertices.size() * sizeof(LineVertex));

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.FrontFace(GL_CW); // outward faces wind counter-clockwise in our left-handed world: clockwise on screen
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    // The alpha channel uses GL_ONE for the source so that coverage adds up: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Opaque meshes.
    SetFrameUniforms(gl, _doubleSidedProgram, view, settings);
    // Uniform values stay with their program, so both variants are set up now, and DrawMeshRuns
    // can switch between them with just the material values to send.
    SetFrameUniforms(gl, _meshProgram, view, settings);
    DrawMeshRuns(gl, *world, 0, _opaqueRuns, stats);

    // On the ground: decals, then the blob shadows over them.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // The quads are still tested against the meshes' depth but write none, so overlapping decals
    // and shadows blend and do not hide one another.
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the quads towards the viewer, so they do not flicker against a floor
    // at almost the same depth.
    gl.PolygonOffset(-1.0f, -2.0f);
    gl.UseProgram(_quadProgram.id());
    gl.UniformMatrix4fv(_quadViewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    DrawQuads(gl, 0, _decalQuads + _shadowQuads, stats);
    gl.Disable(GL_POLYGON_OFFSET_FILL);

    // Transparent meshes, lines, particles: blended, not writing depth.
    if (_opaqueRuns < _runs.size()) {
        // These runs leave blending on and depth writes off, which the lines and particles below
        // rely on. Culling follows the last material drawn, so it is switched off again for the
        // ribbons and sprites.
        DrawMeshRuns(gl, *world, _opaqueRuns, _runs.size(), stats);
        gl.Disable(GL_CULL_FACE);
    }
    if (!_lineVertices.empty()) {
        gl.UseProgram(_lineProgram.id());
        gl.UniformMatrix4fv(_lineViewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        gl.BindVertexArray(_lineVao);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_lineVertices.size()));
        ++stats.drawCalls;
    }
    // Particles begin where the decals and shadows end: with 3 decals and 5 shadows, the first
    // particle is quad 8.
    const std::size_t particleFirst = _decalQuads + _shadowQuads;
    if (particleFirst < _quads.size()) {
        // The view matrix sent to this program for the ground quads still holds, so selecting the
        // program is enough.
        gl.UseProgram(_quadProgram.id());
        DrawQuads(gl, particleFirst, _quads.size() - particleFirst, stats);
    }

    gl.BindVertexArray(0);
    // A depth clear obeys the depth mask, so leaving it off would stop a later clear from working.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    // Checking for dead meshes walks the whole cache, so it runs on every 120th frame, about every
    // two seconds at 60 frames per second. It comes after the draws, when no cache reference is in
    // use.
    if (_frame % 120 == 0) {
        _meshes.Prune(gl);
    }
}

// Writes the visible instances of each batch side by side and records them as a run. _opaqueRuns
// is the index at which the transparent runs begin, which holds only while the world lists its
// opaque batches before the transparent ones.
void SceneRenderer::CollectMeshes(const RenderWorld& world, const FrameView& view, RenderStats& stats) {
    _meshInstances.clear();
    _runs.clear();
    _opaqueRuns = 0;
    const Frustum frustum(view.viewProjection);
    const std::vector<Drawable>& drawables = world.drawables();
    const std::vector<DrawBatch>& batches = world.batches();
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const glm::vec4 colour = batch.material->baseColour();
        MeshRun run{b, _meshInstances.size(), 0};
        if (!batch.material->isTransparent()) {
            for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
                if (frustum.Intersects(drawables[i].worldBounds)) {
                    _meshInstances.push_back({drawables[i].localToWorld, colour});
                }
            }
        } else {
            // Farthest first, so nearer surfaces blend over farther ones.
            _depthOrder.clear();
            for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
                if (frustum.Intersects(drawables[i].worldBounds)) {
                    // Depth is measured along the view direction, not as straight-line distance,
                    // so objects in a plane parallel to the screen sort as equals.
                    const float depth =
                        glm::dot(drawables[i].worldBounds.center() - view.cameraPosition, view.cameraForward);
                    _depthOrder.emplace_back(depth, i);
                }
            }
            // This orders instances within one batch. Between transparent batches the world's own
            // order stands.
            std::sort(_depthOrder.begin(), _depthOrder.end(),
                      [](const auto& x, const auto& y) { return x.first > y.first; });
            for (const auto& [depth, i] : _depthOrder) {
                _meshInstances.push_back({drawables[i].localToWorld, colour});
            }
        }
        // A batch of 10 with 7 visible adds 7 to the drawn count and 3 to the culled count.
        run.count = _meshInstances.size() - run.first;
        stats.meshesDrawn += run.count;
        stats.meshesCulled += batch.count - run.count;
        // A batch with nothing in view gets no run, which spares its draw call and, for a mesh not
        // yet cached, its upload.
        if (run.count > 0) {
            _runs.push_back(run);
            if (!batch.material->isTransparent()) {
                _opaqueRuns = _runs.size();
            }
        }
    }
}

// Starts the shared quad array afresh with decals first and shadows second, the order in which
// they are blended. Decal lighting reads _toSun, so Draw must have set it.
void SceneRenderer::CollectDecalsAndShadows(const RenderWorld& world, const FrameView& view,
                                            const RenderSettings& settings, RenderStats& stats) {
    _quads.clear();
    const Frustum frustum(view.viewProjection);
    for (const auto& ref : world.decals()) {
        const DecalProjector* decal = ref.Get();
        if (decal == nullptr || !frustum.Intersects(decal->worldBounds())) {
            continue;
        }
        const Material& material =
            decal->material() != nullptr ? *decal->material() : *world.defaultMaterial();
        const std::array<glm::vec3, 4> q = decal->floorQuad();
        // The normal comes from two edges at the first corner, so its direction depends on the
        // order in which the corners are listed.
        const glm::vec3 normal = glm::normalize(glm::cross(q[1] - q[0], q[2] - q[0]));
        const glm::vec4 base = material.baseColour();
        const glm::vec3 rgb =
            material.isUnlit() ? glm::vec3(base) : LitColour(glm::vec3(base), normal, settings);
        const glm::vec3 emission = glm::vec3(material.GetColour("emission"));
        // The corners run round the quad, so the midpoint of a diagonal is the centre and half of
        // two edges are the axes. Corners (0,0,0), (2,0,0), (2,0,4), (0,0,4) give centre (1,0,2)
        // and axes (1,0,0) and (0,0,2); centre minus both axes is the first corner again. Light is
        // summed in linear values and encoded last.
        _quads.push_back({(q[0] + q[2]) * 0.5f, (q[1] - q[0]) * 0.5f, (q[3] - q[0]) * 0.5f,
                          glm::vec4(Encode(rgb + emission), base.w), glm::vec2(shaders::kShapeRect, 0)});
    }
    _decalQuads = _quads.size();
    stats.decals = _decalQuads;

    const BlobShadowSettings& blob = settings.blobShadows;
    // Requiring a positive fadeHeight also protects the division below.
    if (blob.enabled && blob.opacity > 0 && blob.fadeHeight > 0) {
        constexpr float kTolerance = 0.05f;
        for (const Drawable& d : world.drawables()) {
            const Bounds& b = d.worldBounds;
            // Flat things on the ground (floors) and things reaching below it (slabs) cast none.
            if (!d.castsShadow || b.max.y <= blob.groundHeight + kTolerance ||
                b.min.y < blob.groundHeight - kTolerance) {
                continue;
            }
            // Fades linearly with the height of the object's underside: with fadeHeight 2, an
            // underside 0.5 above the ground gives 0.75, and at 2 or more there is no shadow. An
            // underside slightly below the ground, within the tolerance, counts as height 0.
            const float fade = 1.0f - std::max(b.min.y - blob.groundHeight, 0.0f) / blob.fadeHeight;
            const float radius = std::max(b.extents().x, b.extents().z) * blob.radiusScale;
            // Written as !(radius > 0) so that a NaN radius is skipped along with zero and
            // negative ones.
            if (fade <= 0 || !(radius > 0)) {
                continue;
            }
            const glm::vec3 centre(b.center().x, blob.groundHeight + kShadowLift, b.center().z);
            // The shadow's own flat box is tested, not the object's, because a shadow can be in
            // view while the object above it is not.
            const Bounds disc{centre - glm::vec3(radius, 0, radius), centre + glm::vec3(radius, 0, radius)};
            if (!frustum.Intersects(disc)) {
                continue;
            }
            // The quad is black, so its alpha alone sets the darkness. Capping the opacity at 1
            // keeps alpha in range, as fade is at most 1.
            _quads.push_back({centre, glm::vec3(radius, 0, 0), glm::vec3(0, 0, radius),
                              glm::vec4(0, 0, 0, std::min(blob.opacity, 1.0f) * fade),
                              glm::vec2(shaders::kShapeBlob, 0)});
        }
    }
    _shadowQuads = _quads.size() - _decalQuads;
    stats.blobShadows = _shadowQuads;
}

// Builds camera-facing ribbons as plain triangles, without a frustum test. One pass measures the
// whole length, and a second places two edge vertices at each point and joins them to the previous
// pair.
void SceneRenderer::CollectLines(const RenderWorld& world, const FrameView& view, RenderStats& stats) {
    _lineVertices.clear();
    for (const auto& ref : world.lines()) {
        const LineRenderer* line = ref.Get();
        // One point has no segment and would make n - 1 zero in the fallback below.
        if (line == nullptr || line->positionCount() < 2) {
            continue;
        }
        line->GetWorldPositions(_linePoints);
        const std::vector<glm::vec3>& p = _linePoints;
        const std::size_t n = p.size();
        float total = 0;
        for (std::size_t i = 1; i < n; ++i) {
            total += glm::distance(p[i - 1], p[i]);
        }
        const glm::vec4 tint = line->material() != nullptr ? line->material()->baseColour() : glm::vec4(1.0f);
        // Each point's two ribbon edges, the ribbon turned to face the camera.
        float along = 0;
        LineVertex previousLeft{};
        LineVertex previousRight{};
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) {
                along += glm::distance(p[i - 1], p[i]);
            }
            // Width and colour follow the distance travelled, not the point index: points at 0, 1
            // and 4 along a line give 0, 0.25 and 1. When the points coincide the total is 0, and
            // the index is used to avoid dividing zero by zero.
            const float fraction =
                total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(n - 1);
            // Inner points use the direction between their two neighbours, so the ribbon bends
            // evenly at a joint. The end points use their single neighbour.
            glm::vec3 tangent = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
            // The cross product is perpendicular to both the line and the direction to the camera,
            // which turns the flat side to the viewer. It vanishes when the line points straight
            // at the camera or the neighbours coincide, and the camera's right axis then takes
            // over.
            glm::vec3 side = glm::cross(tangent, view.cameraPosition - p[i]);
            const float sideLength = glm::length(side);
            side = sideLength > 1e-6f ? side / sideLength : view.cameraRight;
            const float half = line->WidthAt(fraction) * 0.5f;
            const glm::vec4 colour = Encode(line->ColourAt(fraction) * tint);
            const LineVertex left{p[i] - side * half, colour};
            const LineVertex right{p[i] + side * half, colour};
            if (i > 0) {
                // Two triangles sharing the diagonal from previousRight to left. Reusing the
                // previous pair leaves no gap between segments; 10 points give 9 segments and 54
                // vertices.
                _lineVertices.insert(_lineVertices.end(),
                                     {previousLeft, previousRight, left, previousRight, right, left});
                ++stats.lineSegments;
            }
            previousLeft = left;
            previousRight = right;
        }
    }
}

// Appends a camera-facing quad per sprite behind the decals and shadows, then sorts the sprites of
// the different systems together, so that overlapping systems blend correctly.
void SceneRenderer::CollectParticles(const RenderWorld& world, const FrameView& view, RenderStats& stats) {
    const std::size_t first = _quads.size();
    _depthOrder.clear();
    for (const auto& ref : world.particleSystems()) {
        const ParticleSystem* system = ref.Get();
        if (system == nullptr || system->particleCount() == 0) {
            continue;
        }
        system->GetSprites(_sprites);
        const glm::vec4 tint =
            system->material() != nullptr ? system->material()->baseColour() : glm::vec4(1.0f);
        for (const ParticleSprite& s : _sprites) {
            // Also skips a NaN size, which a plain size <= 0 test would let through.
            if (!(s.size > 0)) {
                continue;
            }
            const float half = s.size * 0.5f;
            // The index is taken before the push, so it is the position the new quad is about to
            // occupy.
            _depthOrder.emplace_back(glm::dot(s.worldPosition - view.cameraPosition, view.cameraForward),
                                     _quads.size());
            _quads.push_back({s.worldPosition, view.cameraRight * half, view.cameraUp * half,
                              Encode(s.colour * tint), glm::vec2(shaders::kShapeDisc, 0.35f)});
        }
    }
    // Farthest first.
    std::sort(_depthOrder.begin(), _depthOrder.end(),
              [](const auto& x, const auto& y) { return x.first > y.first; });
    // The reordered quads go to a second array first, since writing them straight back would
    // overwrite quads not yet copied. There is one depth entry per quad added here, so the copy
    // fills the section from first to the end exactly.
    _sortedQuads.clear();
    for (const auto& [depth, index] : _depthOrder) {
        _sortedQuads.push_back(_quads[index]);
    }
    std::copy(_sortedQuads.begin(), _sortedQuads.end(), _quads.begin() + static_cast<std::ptrdiff_t>(first));
    stats.particles = _quads.size() - first;
}

// Sends the values shared by a whole frame, and leaves this program current.
void SceneRenderer::SetFrameUniforms(const Functions& gl, const MeshProgram& program, const FrameView& view,
                                     const RenderSettings& settings) {
    const SceneLighting& l = settings.lighting;
    gl.UseProgram(program.program.id());
    gl.UniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl.Uniform3fv(program.toSun, 1, &_toSun[0]);
    gl.Uniform3fv(program.sunColour, 1, &l.sunColour[0]);
    gl.Uniform3fv(program.skyAmbient, 1, &l.skyAmbient[0]);
    gl.Uniform3fv(program.groundAmbient, 1, &l.groundAmbient[0]);
}

// The program must already be current, because uniform calls write to whichever one is. Culling,
// blending and depth writes are set in both branches, so nothing carries over from the previous
// material.
void SceneRenderer::SetMaterialUniforms(const Functions& gl, const MeshProgram& program,
                                        const Material& material) {
    const glm::vec4 emission = material.GetColour("emission");
    gl.Uniform3f(program.emission, emission.x, emission.y, emission.z);
    gl.Uniform1f(program.unlit, material.isUnlit() ? 1.0f : 0.0f);
    if (material.isDoubleSided()) {
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_CULL_FACE);
    }
    if (material.isTransparent()) {
        gl.Enable(GL_BLEND);
        gl.DepthMask(GL_FALSE);
    } else {
        gl.Disable(GL_BLEND);
        gl.DepthMask(GL_TRUE);
    }
}

// Draws the runs from firstRun up to but not including endRun. The instance buffer must already
// hold this frame's _meshInstances.
void SceneRenderer::DrawMeshRuns(const Functions& gl, const RenderWorld& world, std::size_t firstRun,
                                 std::size_t endRun, RenderStats& stats) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (std::size_t r = firstRun; r < endRun; ++r) {
        const MeshRun& run = _runs[r];
        const DrawBatch& batch = world.batches()[run.batch];
        // A mesh seen for the first time is uploaded here, which changes the bound vertex array
        // and buffer, so this must come before the binds below.
        const GpuMesh& gpu = _meshes.Get(gl, batch.mesh);
        const MeshProgram& program = batch.material->isDoubleSided() ? _doubleSidedProgram : _meshProgram;
        gl.UseProgram(program.program.id());
        SetMaterialUniforms(gl, program, *batch.material);
        gl.BindVertexArray(gpu.vao);
        if (_instancing) {
            // An attribute pointer records the buffer bound at that moment, so the instance buffer
            // has to be bound first. The pointers are set again for each run because runs can
            // share a mesh, and with it a vertex array, while starting at different offsets: a run
            // with first = 10 begins 10 instances into the buffer.
            gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            const std::size_t base = run.first * sizeof(MeshInstance);
            for (unsigned c = 0; c < 4; ++c) {
                // A matrix attribute takes four consecutive slots, one for each column.
                gl.EnableVertexAttribArray(shaders::kModel0 + c);
                gl.VertexAttribPointer(shaders::kModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                       reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
            }
            gl.EnableVertexAttribArray(shaders::kInstanceColour);
            gl.VertexAttribPointer(shaders::kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                                   reinterpret_cast<const void*>(base + offsetof(MeshInstance, colour)));
            gl.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                     static_cast<GLsizei>(run.count));
            ++stats.drawCalls;
        } else {
            // One draw per object: the instance inputs become constant attribute values.
            for (unsigned slot = shaders::kModel0; slot <= shaders::kInstanceColour; ++slot) {
                // A disabled array makes the shader read the slot's constant value. Enabled state
                // is stored in the vertex array, so this is done after binding it.
                gl.DisableVertexAttribArray(slot);
            }
            for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                const MeshInstance& instance = _meshInstances[i];
                for (unsigned c = 0; c < 4; ++c) {
                    gl.VertexAttrib4fv(shaders::kModel0 + c, &instance.model[static_cast<int>(c)][0]);
                }
                gl.VertexAttrib4fv(shaders::kInstanceColour, &instance.colour[0]);
                gl.DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
        }
    }
}

// The quad program must be in use and _quadBuffer filled. first and count are in quads; an empty
// range returns before touching GL state.
void SceneRenderer::DrawQuads(const Functions& gl, std::size_t first, std::size_t count, RenderStats& stats) {
    if (count == 0) {
        return;
    }
    gl.BindVertexArray(_quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(QuadInstance));
    const std::size_t base = first * sizeof(QuadInstance);
    // Moving the pointers by base makes instance 0 read quad number first, so a section can be
    // drawn without a base-instance call.
    auto point = [&](unsigned slot, GLint size, std::size_t offset) {
        gl.VertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(base + offset));
    };
    point(shaders::kQuadCentre, 3, offsetof(QuadInstance, centre));
    point(shaders::kQuadAxisU, 3, offsetof(QuadInstance, axisU));
    point(shaders::kQuadAxisV, 3, offsetof(QuadInstance, axisV));
    point(shaders::kQuadColour, 4, offsetof(QuadInstance, colour));
    point(shaders::kQuadShape, 2, offsetof(QuadInstance, shape));
    // Four strip corners form two triangles, repeated for count instances in buffer order, which
    // keeps the particles' far-to-near sorting.
    gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
}

} // namespace engine::gl
