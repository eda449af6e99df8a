/*
 * Turns engine state into a finished image: RenderFrame sizes, binds and clears the target, draws
 * the scene when there is a main camera, puts the interface on top and resolves the samples.
 * Create loads the entry points first because the steps after it call GL through them; it then
 * checks the version, settles the sample count and sets up the two drawers. Drawing, reading back,
 * finishing and destruction first go through Impl::MakeCurrent, so renderers that own contexts can
 * take turns on one thread. ReadPixels copies the resolved image, so it has something to return
 * only after a frame has been drawn.
 */
#include "engine/render/gl/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/detail/GlFunctions.h"
#include "engine/render/gl/detail/RenderTarget.h"
#include "engine/render/gl/detail/SceneRenderer.h"
#include "engine/render/gl/detail/UiRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

struct Renderer::Impl {
    // Declared first so that it outlives the GL objects below.
    std::unique_ptr<OffscreenContext> ownContext;
    gl::Functions gl;
    // A copy of the caller's settings; RenderFrame reads presentToWindow from it on later frames.
    RendererDef def;
    bool isGles = true;
    // At least 1. RenderFrame lowers it to 1 for good when the driver refuses a multisampled
    // target, so the reported count follows what is really drawn.
    int samples = 1;
    std::string version;
    std::string renderer;
    gl::RenderTarget target;
    gl::SceneRenderer scene;
    gl::UiRenderer ui;
    RenderStats stats;
    // Counts frames that had errors, not log lines: one such frame can log several.
    int errorLines = 0;
    bool loaded = false; // every entry point is there

    // The owned context, when there is one, made current (other renderers may have their own).
    bool MakeCurrent();

    // The destructor body runs before the members are destroyed, so the context is still alive
    // while the GL objects are deleted through it.
    ~Impl() {
        if (!MakeCurrent()) {
            return; // the GL objects go with the context
        }
        // Without a full set of entry points nothing was created, and the Destroy calls could go
        // through null pointers.
        if (loaded) {
            scene.Destroy(gl);
            ui.Destroy(gl);
            target.Destroy(gl);
        }
    }
};

namespace {

std::string GlString(const gl::Functions& gl, GLenum name) {
    const auto* text = reinterpret_cast<const char*>(gl.GetString(name));
    // GetString gives null on an error, and building a std::string from null is undefined
    // behaviour.
    return text != nullptr ? text : "";
}

// Drivers that rasterise on the CPU, by the names they give as GL_RENDERER.
bool IsSoftwareRasterizer(const std::string& renderer) {
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer", "Basic Render Driver"}) {
        // Matches anywhere in the string and is case-sensitive, since drivers add details around
        // the name: "llvmpipe (LLVM ...)" still counts. A name not in the list is treated as a
        // GPU.
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create(GlLoaderFn loader, const RendererDef& def) {
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    WARDEN_FAIL_IF(loader == nullptr, Warning, Render, "no GL loader given; rendering is off", nullptr);
    std::string missing;
    WARDEN_FAIL_IF(!impl->gl.Load(loader, missing), Warning, Render,
                   "the GL context lacks " + missing + "; rendering is off", nullptr);
    // Set before the later checks, so that a failure in one of them still lets ~Impl release
    // whatever Init had already created.
    impl->loaded = true;
    gl::Functions& gl = impl->gl;
    impl->version = GlString(gl, GL_VERSION);
    impl->renderer = GlString(gl, GL_RENDERER);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // "OpenGL ES 3.2 ..." passes, while desktop strings, which begin with the number, do not.
    impl->isGles = impl->version.rfind("OpenGL ES", 0) == 0;
    // Both start at 0 because a context too old to know these queries leaves them unwritten, and 0
    // then fails the version test below.
    GLint major = 0;
    GLint minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // ES needs major 3 with any minor. Desktop 3.2 is refused, 3.3 passes, and 4.0 passes through
    // major > 3 even though its minor is below 3.
    const bool recentEnough = impl->isGles ? major >= 3 : (major > 3 || (major == 3 && minor >= 3));
    WARDEN_FAIL_IF(!recentEnough, Warning, Render,
                   "needs OpenGL ES 3.0 or OpenGL 3.3, the context has '" + impl->version +
                       "'; rendering is off",
                   nullptr);
    gl.GetError(); // a version query may leave an error on older drivers
    GLint maxSamples = 1;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a limit of 4, a request for 8 gives 4 and a request for 0 gives 1.
    impl->samples = std::clamp(def.msaaSamples, 1, std::max(maxSamples, 1));
    if (def.antiAliasing == RendererDef::AntiAliasing::Affordable && IsSoftwareRasterizer(impl->renderer)) {
        impl->samples = 1;
    }

    const std::string header = gl::ShaderHeader(impl->isGles);
    // The interface is set up only if the scene succeeded. On failure Impl is destroyed on return,
    // while the context is still current, so its Destroy calls also run on parts that were not
    // fully set up.
    WARDEN_FAIL_IF(!impl->scene.Init(gl, header, def.instancing) ||
                       !impl->ui.Init(gl, header, def.regularFontPath, def.boldFontPath),
                   Warning, Render, "set-up failed (see above); rendering is off", nullptr);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(const RendererDef& def, OffscreenContext::Api api) {
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(api);
    if (context == nullptr) {
        return nullptr;
    }
    RendererDef offscreen = def;
    offscreen.presentToWindow = false;
    // If this fails, the half-made Impl is destroyed inside Create, before the local context goes
    // out of scope, so its GL clean-up still has a context to work in.
    std::unique_ptr<Renderer> made = Create(OffscreenContext::loader(), offscreen);
    if (made != nullptr) {
        // Handed over only after success; from here on the renderer makes this context current
        // itself and destroys it last.
        made->_impl->ownContext = std::move(context);
    }
    return made;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
}

// Defined here rather than in the header because the unique_ptr can delete Impl only where the
// type is complete.
Renderer::~Renderer() = default;

bool Renderer::Impl::MakeCurrent() {
    // True without any check when no context is owned: the caller is then responsible for having
    // the right one current.
    return ownContext == nullptr || ownContext->MakeCurrent();
}

void Renderer::RenderFrame(Engine& engine, int width, int height) {
    Impl& r = *_impl;
    const gl::Functions& gl = r.gl;
    // Reset before the early returns, so a skipped frame reports zeros instead of the previous
    // frame's counts.
    r.stats = RenderStats{};
    if (width <= 0 || height <= 0 || !r.MakeCurrent()) {
        return;
    }
    if (!r.target.Ensure(gl, width, height, r.samples)) {
        if (r.samples > 1) {
            Log::Warning(LogTag::Render, "multisampling refused; drawing without it");
            // Kept for later frames too, so the refusal is logged once and not on every frame.
            r.samples = 1;
        }
        if (!r.target.Ensure(gl, width, height, r.samples)) {
            return;
        }
    }
    r.target.BindForDrawing(gl);

    static const RenderSettings kDefaults;
    const RenderSettings* found = engine.FindSystem<RenderSettings>();
    const glm::vec4 clear = (found != nullptr ? *found : kDefaults).clearColour;
    // A front end may have left its own state (depth clear value stays at its default of 1).
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    // Clear obeys the scissor box and the write masks, so these come before it: with the depth
    // mask off, for example, old depth values would survive and hide new geometry.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(clear.x, clear.y, clear.z, clear.w);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a main camera the frame is just the clear colour with the interface over it.
    if (Camera* camera = Camera::Main(engine)) {
        gl::FrameView view;
        const Transform& t = camera->transform();
        view.view = camera->viewMatrix();
        // Left-handed to agree with +z as the forward axis below, with depth from -1 to 1 as GL
        // clips it. The sizes are cast before dividing: 1280 / 720 in integers would give an
        // aspect of 1 instead of about 1.78.
        view.projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfViewDegrees()),
                                                static_cast<float>(width) / static_cast<float>(height),
                                                camera->nearClip(), camera->farClip());
        // Matrices act on column vectors, so the view is applied first and the projection second.
        view.viewProjection = view.projection * view.view;
        view.cameraPosition = t.position();
        const glm::quat rotation = t.rotation();
        // The camera's axes in world space, found by turning the unit axes by its rotation.
        view.cameraRight = rotation * glm::vec3(1, 0, 0);
        view.cameraUp = rotation * glm::vec3(0, 1, 0);
        view.cameraForward = rotation * glm::vec3(0, 0, 1);
        r.scene.Draw(gl, engine, view, r.stats);
    }
    // Drawn after the scene and before Resolve, so the interface lies on top and is part of the
    // resolved image.
    r.ui.Draw(gl, engine, width, height, r.stats);
    r.target.Resolve(gl);

    if (r.def.presentToWindow) {
        // Reads from the resolved framebuffer, so this must follow Resolve. Source and destination
        // have the same size, so nearest filtering copies pixel for pixel.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.target.resolvedFramebuffer());
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Reported a few times at most, so a broken driver does not flood the log every frame.
    if (r.errorLines < 3 && !gl::CheckErrors(gl, "frame")) {
        ++r.errorLines;
    }
}

RgbaImage Renderer::ReadPixels() {
    Impl& r = *_impl;
    RgbaImage image;
    if (!r.target.isValid() || !r.MakeCurrent()) {
        return image;
    }
    const gl::Functions& gl = r.gl;
    image.width = r.target.width();
    image.height = r.target.height();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // GL returns rows from the bottom up, so they land in a scratch buffer first and are flipped
    // into the image below.
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.height));
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.target.resolvedFramebuffer());
    // Rows must be packed with no padding to match rowBytes. A row of 3 pixels is 12 bytes, which
    // a leftover alignment of 8 would stretch to 16 and overrun the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, output row 0 comes from row 2, row 1 from row 1 and row 2 from row
        // 0.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(image.height - 1 - y) * rowBytes], rowBytes);
    }
    return image;
}

void Renderer::Finish() {
    if (_impl->MakeCurrent()) {
        _impl->gl.Finish();
    }
}

const RenderStats& Renderer::stats() const {
    // A reference to live state: the next RenderFrame overwrites it, so copy it to compare frames.
    return _impl->stats;
}

int Renderer::msaaSamples() const {
    return _impl->samples;
}

std::string Renderer::antiAliasingName() const {
    return _impl->samples > 1 ? std::to_string(_impl->samples) + "x MSAA" : "no anti-aliasing";
}

const std::string& Renderer::glVersion() const {
    return _impl->version;
}

const std::string& Renderer::glRenderer() const {
    return _impl->renderer;
}

} // namespace engine
