/*
 * Runs the game on a browser canvas, from creating the WebGL context to drawing each animation
 * frame. Open builds the page, makes the context, creates the renderer on it and sets the first
 * size; a page it returns has all of these. Start then hands the page to the browser's frame loop,
 * and each Frame sizes the canvas, feeds the joystick, steps the engine and draws, in that order.
 * The methods at the end use the same engine and renderer for measurements outside that loop.
 */
#include "frontends/web/WebPage.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"
#include "frontends/common/CanvasSize.h"

#include <cmath>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <unordered_set>

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's script (frontends/web/page.js) takes the loading screen away.
EM_JS(void, warden_first_frame, (), {
    if (Module.wardenFirstFrame) {
        Module.wardenFirstFrame();
    }
});

void* LoadGl(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

EM_BOOL AnimationFrame(double nowMs, void* user) {
    static_cast<frontend::WebPage*>(user)->Frame(nowMs);
    // EM_TRUE asks the browser for another frame; EM_FALSE would end the loop.
    return EM_TRUE;
}

} // namespace

namespace frontend {

WebPage::WebPage(engine::Engine& engine) : _engine(engine), _pause(engine), _input(engine, _pause) {
}

WebPage::~WebPage() {
    // The handle is 0 until Open creates a context and not above 0 when creation fails, so a page
    // dropped that early has nothing to destroy.
    if (_context > 0) {
        emscripten_webgl_make_context_current(_context);
        // The renderer has to go while its context still exists and is current. Left to member
        // destruction it would go after this body, when the context is already destroyed.
        _renderer.reset();
        emscripten_webgl_destroy_context(_context);
    }
}

std::unique_ptr<WebPage> WebPage::Open(engine::Engine& engine, std::string& error) {
    // The constructor is private, which std::make_unique cannot call. Each failing return below
    // drops this pointer, and the destructor then releases whatever was made so far.
    std::unique_ptr<WebPage> page(new WebPage(engine));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own multisampled framebuffer with depth, then copies the
    // picture to the canvas: the canvas needs colour only.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    page->_context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (page->_context <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(page->_context);
    engine::RendererDef def;
    def.presentToWindow = true;
    page->_renderer = engine::Renderer::Create(&LoadGl, def);
    if (page->_renderer == nullptr) {
        error = "the browser's WebGL 2 cannot run the renderer (see above)";
        return nullptr;
    }
    page->UpdateSize();
    engine::Log::Info("Web: " + std::to_string(page->_pixels.x) + "x" + std::to_string(page->_pixels.y) +
                      " pixels, " + page->_renderer->glVersion() + " on " + page->_renderer->glRenderer());
    return page;
}

void WebPage::UpdateSize() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const glm::vec2 css{static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    const CanvasSize size = FitCanvas(css, static_cast<float>(emscripten_get_device_pixel_ratio()));
    if (size.pixels.x <= 0) {
        return; // not laid out (hidden): keep the last size
    }
    // Passed on before the pixel comparison, since the CSS size or the scale may change while the
    // pixel size stays the same.
    _input.SetCanvas(css, size.scale);
    // Setting a canvas element's size clears it, even to the same value, so it is done only on a
    // real change.
    if (size.pixels != _pixels) {
        _pixels = size.pixels;
        emscripten_set_canvas_element_size(kCanvas, _pixels.x, _pixels.y);
        _engine.System<engine::UiInputSystem>().SetScreenSize(glm::vec2(_pixels));
    }
    // Looked up each frame: a new scene brings its own camera.
    engine::Camera* camera = engine::Camera::Main(_engine);
    // Checked apart from the canvas change above: a new scene's camera needs the size even when
    // the canvas kept its own.
    if (camera != nullptr &&
        (camera->viewportWidth() != _pixels.x || camera->viewportHeight() != _pixels.y)) {
        camera->SetViewportSize(_pixels.x, _pixels.y);
    }
}

void WebPage::Start() {
    emscripten_request_animation_frame_loop(AnimationFrame, this);
}

void WebPage::Frame(double nowMs) {
    const int rate = _engine.time().targetFrameRate;
    const float firstDelta = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
    // A negative _lastMs marks the first frame, which has no earlier time to subtract: it gets
    // 1/30 s at a target rate of 30, and 1/60 s when the rate is 0 or less. After that, times of
    // 1000 and 1016 ms give 0.016 s.
    const float delta = _lastMs < 0 ? firstDelta : static_cast<float>((nowMs - _lastMs) / 1000.0);
    _lastMs = nowMs;
    UpdateSize();
    _input.UpdateJoystick();
    _engine.Step(delta);
    // The engine has already stepped; only the drawing is skipped. Skipped frames are not counted
    // either, so the loading screen waits for a frame that was really drawn.
    if (_pause.isMinimised()) {
        return;
    }
    emscripten_webgl_make_context_current(_context);
    _renderer->RenderFrame(_engine, _pixels.x, _pixels.y);
    if (++_frames == 1) {
        warden_first_frame();
    }
}

} // namespace frontend

namespace frontend {

double WebPage::MeasureFrames(int frames, bool render) {
    engine::Joystick* stick = _engine.activeScene().container().Resolve<engine::Joystick>();
    constexpr float kDt = 1.0f / 60.0f;
    float angle = 0.0f;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        // At 0.05 radians a frame the stick goes once round in about 126 frames.
        angle += 0.05f;
        if (stick != nullptr) {
            stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        }
        _engine.Step(kDt);
        if (render) {
            _renderer->RenderFrame(_engine, _pixels.x, _pixels.y);
            // Waits for the GPU, so the time covers the drawing itself and not just the queuing of
            // commands.
            _renderer->Finish();
        }
    }
    // Centres the stick again so the last direction does not keep steering the player after the
    // measurement.
    if (stick != nullptr) {
        stick->SetExternalInput({0.0f, 0.0f});
    }
    return frames > 0 ? (emscripten_get_now() - start) / frames : 0.0;
}

int WebPage::DistinctColours(int step) {
    emscripten_webgl_make_context_current(_context);
    const engine::RgbaImage image = _renderer->ReadPixels();
    std::unordered_set<std::uint32_t> colours;
    // Four bytes to a pixel: a step of 10 moves 40 bytes, and a step of 0 or less reads every
    // pixel.
    const std::size_t stride = static_cast<std::size_t>(step > 0 ? step : 1) * 4;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += stride) {
        // Packs red, green and blue into one number and ignores alpha: 255, 128, 0 becomes
        // 0xFF8000.
        colours.insert((std::uint32_t{image.pixels[i]} << 16) | (std::uint32_t{image.pixels[i + 1]} << 8) |
                       image.pixels[i + 2]);
    }
    return static_cast<int>(colours.size());
}

} // namespace frontend
