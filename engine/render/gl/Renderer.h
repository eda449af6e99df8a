#pragma once

#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/RgbaImage.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Engine;

struct RendererDef {
    // How edges are smoothed. Affordable: multisampling (msaaSamples) where the driver draws it
    // cheaply (a GPU); none on a software rasterizer (llvmpipe and the like), where 2x or 4x
    // multisampling, or even one full-screen smoothing pass, costs about as much again as the
    // whole frame. Multisample: msaaSamples on any driver.
    enum class AntiAliasing { Affordable, Multisample };
    AntiAliasing antiAliasing = AntiAliasing::Affordable;
    // Samples per pixel of the frame's colour and depth (4: smooth edges); 0 or 1 turns
    // multisampling off (and anti-aliasing with it). Capped by what the driver offers.
    int msaaSamples = 4;
    // Draws each batch of one mesh and material with a single instanced draw; off, one draw per
    // object (same image, for comparison and for drivers that misbehave).
    bool instancing = true;
    // After each frame, copies the image to framebuffer 0 of the current context (a window the
    // front end then swaps). Off: the image stays in the renderer's own framebuffer.
    bool presentToWindow = false;
    // Interface fonts (TrueType). A missing or unreadable file logs one line and text drawn with
    // it is skipped; everything else still draws.
    std::string regularFontPath = "assets/fonts/DejaVuSans.ttf";
    std::string boldFontPath = "assets/fonts/DejaVuSans-Bold.ttf";
};

// What the last frame drew, for tests and reports.
struct RenderStats {
    std::size_t drawCalls = 0;
    // Mesh renderers drawn, and those skipped outside the view.
    std::size_t meshesDrawn = 0;
    std::size_t meshesCulled = 0;
    std::size_t blobShadows = 0;
    std::size_t decals = 0;
    std::size_t lineSegments = 0;
    std::size_t particles = 0;
    std::size_t uiQuads = 0;
    std::size_t glyphs = 0;
};

// Draws the engine's state with OpenGL ES 3.0 (WebGL 2 subset; desktop GL 3.3 core works too):
// the main camera's view of the render world, then every root canvas of the interface on top.
// It only reads engine state (RenderWorld, RenderSettings, Camera::Main, UiInputSystem's canvases).
//  - Meshes are lit per vertex by RenderSettings' sun and sky/ground ambient (materials: base
//    colour times vertex colours, "emission" colour, unlit, double-sided, transparent), so
//    flat-shaded meshes look faceted. Repeated mesh + material pairs are one instanced draw;
//    objects outside the view are skipped. Transparent batches blend after the opaque ones,
//    farthest first within a batch.
//  - Renderers that cast shadows get a soft dark disc on the ground plane under them.
//  - Decals are drawn as their floor quad; line renderers as ribbons turned to the camera;
//    particles as round camera-facing sprites, unlit, farthest first.
//  - Interface images are solid-colour shapes (sprite names are not drawn), with corner radius,
//    border and grey amount from their material (UiShapeProperties.h) and horizontal, vertical or
//    radial fill; text is laid out in its rectangle from distance-field glyphs.
// Lives in one GL context: create, render and destroy it while that context is current (a
// renderer made by CreateOffscreen makes its own context current itself).
class Renderer {
public:
    // In the GL context current on this thread (a window's, made by the front end), with entry
    // points from `loader`. Null, with one log line, when the context lacks what is needed.
    static std::unique_ptr<Renderer> Create(GlLoaderFn loader, const RendererDef& def = {});
    // With a context of its own that needs no display (OffscreenContext), made current whenever
    // the renderer draws. Null, with one log line, when there is no GL at all: callers go on
    // without rendering.
    static std::unique_ptr<Renderer>
    CreateOffscreen(const RendererDef& def = {}, OffscreenContext::Api api = OffscreenContext::Api::GlEs3);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `width` x `height` pixels (the camera's aspect follows them). Call it
    // after Engine::Step, which refreshes the draw lists. A non-positive size draws nothing.
    void RenderFrame(Engine& engine, int width, int height);
    // The last frame's pixels (rows from the top). Empty before the first frame.
    RgbaImage ReadPixels();
    // Blocks until the GPU has finished the frame (benchmarks time to this).
    void Finish();

    const RenderStats& stats() const;
    // Samples per pixel actually used (1 when multisampling is off or unavailable).
    int msaaSamples() const;
    // "4x MSAA" or "no anti-aliasing", for reports.
    std::string antiAliasingName() const;
    // The GL_VERSION and GL_RENDERER strings of the context.
    const std::string& glVersion() const;
    const std::string& glRenderer() const;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
