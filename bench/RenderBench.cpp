// The render state (draw lists, particles, meshes) and the GL renderer that draws it.
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/detail/GlFunctions.h"
#include "engine/render/gl/detail/RenderTarget.h"
#include "engine/render/gl/detail/ShaderProgram.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draw list of N renderers over 8 meshes and 4 materials (32 batches), as each frame rebuilds it.
void BM_RenderWorldRebuild(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (int i = 0; i < 8; ++i) {
        // Widths run from 1 to 8, and each mesh is a separate shared object.
        meshes.push_back(engine::ShareMesh(engine::MakeBox({1.0f + i, 1, 1})));
    }
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 4; ++i) {
        materials.push_back(std::make_shared<engine::Material>(std::to_string(i)));
    }
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& o = engine.activeScene().CreateObject("r");
        o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        // The mesh changes with every renderer and the material after every eight, so 32
        // consecutive objects cover each mesh and material pair once. For i = 45 that is mesh 5
        // and material 1. Neighbours in creation order never share a mesh, so they do not arrive
        // already grouped.
        o.AddComponent<engine::MeshRenderer>(meshes[static_cast<std::size_t>(i % 8)],
                                             materials[static_cast<std::size_t>((i / 8) % 4)]);
    }
    auto& world = engine.System<engine::RenderWorld>();
    for (auto _ : state) {
        // Called directly rather than through an engine step, so only the rebuild of the list is
        // timed.
        world.Rebuild();
        benchmark::DoNotOptimize(world.drawables().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RenderWorldRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One 60 Hz simulation step of 20 effects holding about 500 particles each.
void BM_ParticleSimulate(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        // 250 births a second with a mean life of 2 s settle near 500 particles. Even if all lived
        // 2.5 s there would be 625, well under the cap of 2000, so the cap does not shape the
        // result.
        engine::ParticleEmitterDef def{.ratePerSecond = 250,
                                       .lifetimeSeconds = {1.5f, 2.5f},
                                       .startSpeed = {1, 3},
                                       .gravity = {0, -9.81f, 0},
                                       .shapeRadius = 0.2f,
                                       .maxParticles = 2000};
        systems.push_back(&engine.activeScene().CreateObject("fx").AddComponent<engine::ParticleSystem>(def));
    }
    // 180 steps are 3 s of simulated time, longer than the longest life of 2.5 s, so births and
    // deaths are in balance before timing begins.
    for (int i = 0; i < 180; ++i) {
        for (auto* s : systems) {
            s->Simulate(1.0f / 60.0f);
        }
    }
    std::size_t particles = 0;
    for (auto _ : state) {
        // Reset in each iteration, so after the loop it holds the count of the last step only. The
        // items figure multiplies that count by the iterations, an estimate that relies on the
        // steady population.
        particles = 0;
        for (auto* s : systems) {
            s->Simulate(1.0f / 60.0f);
            particles += s->particleCount();
        }
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(particles));
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

void BM_MakeRoundedBox(benchmark::State& state) {
    for (auto _ : state) {
        // The mesh is created and destroyed within the iteration, so allocating and freeing its
        // arrays is part of the time.
        engine::Mesh m = engine::MakeRoundedBox({1, 1, 1}, 0.1f, 8);
        benchmark::DoNotOptimize(m.positions.data());
    }
}
BENCHMARK(BM_MakeRoundedBox)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// --- The GL renderer against the least GL that draws the same meshes, both timed to glFinish.

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// BuildProps places props in rows of 50, so this value gives 40 rows. Raising it adds rows farther
// from the camera, and the benchmark names that state 2000 would no longer match.
constexpr int kMeshes = 2000;

// 2,000 low-poly props (4 shapes x 4 colours) on a 50 x 40 grid, all in view, plus a floor.
void BuildProps(engine::Engine& engine) {
    auto& cameraObject = engine.activeScene().CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 30, -38});
    cameraObject.transform().LookAt({0, 0, 2});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // BareInstancedDraw finds this camera through Camera::Main, so both renderers show the same
    // view.
    camera.SetMain(true);
    // The size matches the render target, so the projection has the right aspect ratio.
    camera.SetViewportSize(kWidth, kHeight);

    engine::MeshOptions flat;
    flat.flatShaded = true;
    const std::shared_ptr<const engine::Mesh> shapes[4] = {
        engine::ShareMesh(engine::MakeBox(glm::vec3(0.8f), flat)),
        engine::ShareMesh(engine::MakeRoundedBox({0.9f, 0.6f, 0.7f}, 0.12f, 2, flat)),
        engine::ShareMesh(engine::MakeCylinder(0.4f, 0.9f, 10, flat)),
        engine::ShareMesh(engine::MakeSphere(0.45f, 10, 6, flat)),
    };
    const glm::vec4 colours[4] = {
        {0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.4f, 0.8f, 0.3f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    std::shared_ptr<engine::Material> materials[4];
    for (int i = 0; i < 4; ++i) {
        materials[i] = std::make_shared<engine::Material>("prop" + std::to_string(i), colours[i]);
    }
    // The floor has its own mesh and material, so it adds one combination to the 4 x 4 of the
    // props, 17 in all.
    auto& floor = engine.activeScene().CreateObject("Floor");
    floor.AddComponent<engine::MeshRenderer>(
        engine::ShareMesh(engine::MakePlane({80, 60})),
        std::make_shared<engine::Material>("floor", glm::vec4(0.6f, 0.65f, 0.55f, 1)));
    for (int i = 0; i < kMeshes; ++i) {
        auto& prop = engine.activeScene().CreateObject("Prop");
        // The offsets centre the grid on the origin: x runs from -24.5 to 24.5 and z from -19.5 to
        // 19.5. Prop 123 lands at x = -1.5, z = -17.5.
        prop.transform().SetPosition(
            {static_cast<float>(i % 50) - 24.5f, 0.5f, static_cast<float>(i / 50) - 19.5f});
        // 37 shares no factor with 360, so the yaw takes 360 different values before repeating,
        // yet is the same in every run. Prop 123 gets 231 degrees.
        prop.transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        // The shape changes with each prop and the material after every four, so 16 consecutive
        // props cover all pairs. Prop 123 takes shape 3 and material 2.
        prop.AddComponent<engine::MeshRenderer>(shapes[i % 4], materials[(i / 4) % 4]);
    }
    // This step has to come last, after all objects exist: BareInstancedDraw reads the batches and
    // drawables straight from the render world afterwards.
    engine.Step(1.0f / 60.0f); // the render world's draw list
}

// Times the engine's own renderer on the props scene. Without an offscreen context the benchmark
// is reported as skipped and returns before the loop.
void RendererFrame(benchmark::State& state, int samples, bool blobShadows) {
    engine::RendererDef def;
    def.antiAliasing = engine::RendererDef::AntiAliasing::Multisample; // the samples asked for, on any driver
    def.msaaSamples = samples;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(def);
    if (renderer == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine engine;
    BuildProps(engine);
    engine.System<engine::RenderSettings>().blobShadows.enabled = blobShadows;
    // One untimed frame, waited for, keeps first-use work out of the measurement.
    renderer->RenderFrame(engine, kWidth, kHeight);
    renderer->Finish();
    for (auto _ : state) {
        renderer->RenderFrame(engine, kWidth, kHeight);
        // GL calls may return before the GPU has done the work. Waiting here charges each
        // iteration with its own drawing and not just with queueing the commands.
        renderer->Finish();
    }
    state.counters["meshes"] = static_cast<double>(renderer->stats().meshesDrawn);
    state.counters["draws"] = static_cast<double>(renderer->stats().drawCalls);
    // Reports what the renderer says it uses, which may differ from the number requested.
    state.counters["samples"] = renderer->msaaSamples();
}

// Every prop casts a blob shadow (2,000 blended discs), as in the game; shadows:0 shows their share.
void BM_RendererFrame2000Meshes(benchmark::State& state) {
    RendererFrame(state, static_cast<int>(state.range(0)), state.range(1) != 0);
}
// The second and third rows differ only in shadows, so their difference is the shadow cost. Real
// time is used because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_RendererFrame2000Meshes)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The least a GL program does to show the same meshes: one lit instanced draw per mesh and
// colour from buffers filled once, into the same kind of framebuffer, nothing else.
const char* const kBareVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
uniform mat4 u_viewProjection;
out vec3 v_colour;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec3 n = normalize(mat3(model) * a_normal);
    v_colour = i_colour.rgb * (0.4 + 0.6 * max(dot(n, normalize(vec3(-0.35, 1.0, -0.55))), 0.0));
    gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
}
)";
// Neither shader string has a version line; the header passed to Build beside them supplies what
// comes first.
const char* const kBareFragment = R"(
in vec3 v_colour;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = vec4(v_colour, 1.0);
}
)";

// Plain GL names for one batch, with buffers in the order vertices, instances, indices. There is
// no destructor, so copying it into the vector is harmless and the names are deleted explicitly at
// the end of BareInstancedDraw.
struct BareBatch {
    GLuint vao = 0;
    GLuint buffers[3] = {0, 0, 0};
    GLsizei indexCount = 0;
    GLsizei instances = 0;
};

// Takes meshes, matrices and colours from the engine's draw list, uploads them once, and then
// redraws them with direct GL calls. Everything before the loop is untimed, so the result is a
// floor to compare RendererFrame with; it draws no blob shadows, so the row with shadows off is
// the nearest match.
void BareInstancedDraw(benchmark::State& state, int samples) {
    // Declared first so that it is destroyed last: the GL calls below, deletions included, need a
    // live context.
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::Create();
    engine::gl::Functions gl;
    std::string missing;
    // The null test comes first, so functions are loaded only once a context exists.
    if (context == nullptr || !gl.Load(engine::OffscreenContext::loader(), missing)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine engine;
    BuildProps(engine);
    const auto& world = engine.System<engine::RenderWorld>();
    engine::Camera* camera = engine::Camera::Main(engine);
    // Computed once, as neither the camera nor the props move between frames.
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();

    engine::gl::ShaderProgram program;
    if (!program.Build(gl, "bare", engine::gl::ShaderHeader(true), kBareVertex, kBareFragment)) {
        state.SkipWithError("the bare program does not build");
        return;
    }
    std::vector<BareBatch> batches;
    for (const engine::DrawBatch& batch : world.batches()) {
        const engine::Mesh& mesh = *batch.mesh;
        std::vector<float> vertices;
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            // Interleaves position and normal, six floats or 24 bytes per vertex. It indexes
            // normals by position, so a mesh needs at least as many normals as positions.
            vertices.insert(vertices.end(), {mesh.positions[v].x, mesh.positions[v].y, mesh.positions[v].z,
                                             mesh.normals[v].x, mesh.normals[v].y, mesh.normals[v].z});
        }
        std::vector<float> instances;
        // A batch is a contiguous run in the drawables list, from `first` up to but not including
        // `first + count`.
        for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
            const glm::mat4& m = world.drawables()[i].localToWorld;
            // glm stores matrices by column, so these 16 floats are four consecutive columns, the
            // order in which the vertex shader rebuilds the matrix.
            instances.insert(instances.end(), &m[0][0], &m[0][0] + 16);
            // The colour is the same for the whole batch but is repeated per instance, which makes
            // each instance 20 floats, or 80 bytes.
            const glm::vec4 c = batch.material->baseColour();
            instances.insert(instances.end(), {c.x, c.y, c.z, c.w});
        }
        BareBatch b;
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        b.instances = static_cast<GLsizei>(batch.count);
        gl.GenVertexArrays(1, &b.vao);
        gl.GenBuffers(3, b.buffers);
        // The vertex array must be bound before the attribute and index setup below, because it is
        // the object that records them.
        gl.BindVertexArray(b.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, b.buffers[0]);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                      vertices.data(), GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        gl.EnableVertexAttribArray(1);
        // The normal starts 12 bytes in, after the three position floats; location and stride must
        // agree with the shader and the packing above.
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
        gl.BindBuffer(GL_ARRAY_BUFFER, b.buffers[1]);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                      instances.data(), GL_STATIC_DRAW);
        // Slots 3 to 6 read the matrix columns at byte offsets 0, 16, 32 and 48, and slot 7 reads
        // the colour at 64. The numbers must match the layout locations in kBareVertex.
        for (GLuint slot = 3; slot <= 7; ++slot) {
            gl.EnableVertexAttribArray(slot);
            gl.VertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, 80,
                                   reinterpret_cast<const void*>((slot - 3) * 16));
            // A divisor of 1 advances the attribute once per instance; with the default of 0 it
            // would advance with every vertex.
            gl.VertexAttribDivisor(slot, 1);
        }
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.buffers[2]);
        // Four bytes per index goes with GL_UNSIGNED_INT in the draw call; changing the index type
        // means changing both.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
                      mesh.indices.data(), GL_STATIC_DRAW);
        // Unbound so that later buffer binding cannot alter the index buffer recorded in this
        // vertex array.
        gl.BindVertexArray(0);
        batches.push_back(b);
    }
    engine::gl::RenderTarget target;
    GLint maxSamples = 1;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver's maximum is an error in GL, so the request is
    // clamped first.
    if (!target.Ensure(gl, kWidth, kHeight, std::min(samples, static_cast<int>(maxSamples)))) {
        state.SkipWithError("no framebuffer");
        return;
    }
    auto frame = [&] {
        target.BindForDrawing(gl);
        gl.ClearColor(0.56f, 0.78f, 0.93f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.Enable(GL_CULL_FACE);
        // Culling drops back faces, so the winding matters: clockwise triangles count as front
        // here, the reverse of GL's default.
        gl.FrontFace(GL_CW);
        gl.UseProgram(program.id());
        // glUniform calls write to the program in use, so this has to follow UseProgram.
        gl.UniformMatrix4fv(program.Uniform(gl, "u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        for (const BareBatch& b : batches) {
            gl.BindVertexArray(b.vao);
            gl.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, b.instances);
        }
        // The resolve comes before Finish so that its cost is included in the frame time.
        target.Resolve(gl);
        gl.Finish();
    };
    // Draws one untimed frame, just as RendererFrame does before its loop.
    frame();
    for (auto _ : state) {
        frame();
    }
    state.counters["meshes"] = static_cast<double>(world.drawables().size());
    state.counters["draws"] = static_cast<double>(batches.size());
    state.counters["samples"] = target.samples();
    // Deletion is done by hand while the context still exists; it is destroyed only when the
    // function returns.
    for (BareBatch& b : batches) {
        gl.DeleteVertexArrays(1, &b.vao);
        gl.DeleteBuffers(3, b.buffers);
    }
    target.Destroy(gl);
    program.Destroy(gl);
}

void BM_BareInstancedDraw2000(benchmark::State& state) {
    BareInstancedDraw(state, static_cast<int>(state.range(0)));
}
// The sample counts 4 and 1 match those of BM_RendererFrame2000Meshes, so rows can be compared
// directly, in real time for the same reason.
BENCHMARK(BM_BareInstancedDraw2000)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
