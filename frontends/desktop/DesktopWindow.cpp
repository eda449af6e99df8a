#include "frontends/desktop/DesktopWindow.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/UiInputSystem.h"
#include "frontends/desktop/SdlRumbleBackend.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace frontend {
namespace {

// One kind of context to request: three values for SDL's GL attributes, and the name used in error
// text.
struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* name;
};

// GLES first: the same shaders as the browser; desktop GL where the driver has no ES.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

// Must be called straight after the failing SDL call, since a later one may replace the text.
std::string SdlError() {
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

// "warden-<date>-<time>-<n>.png": n counts from 01 within one second, so names sort in the
// order the shots were taken (a window makes at most one per frame, far below 100 a second).
std::string TimestampName(int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char count[16];
    std::snprintf(count, sizeof count, "%02d", attempt + 1);
    return std::string("warden-") + stamp + "-" + count + ".png";
}

// "DISPLAY=:1, WAYLAND_DISPLAY=wayland-0", for messages.
std::string DisplayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            names += (names.empty() ? "" : ", ") + std::string(variable) + "=" + value;
        }
    }
    return names;
}

} // namespace

std::string RealVideoDrivers(const char* videoDriver, const char* display, const char* waylandDisplay) {
    auto set = [](const char* value) {
        return value != nullptr && *value != '\0';
    };
    if (set(videoDriver)) {
        return "";
    }
    std::string drivers;
    if (set(waylandDisplay)) {
        drivers = "wayland";
    }
    if (set(display)) {
        drivers += drivers.empty() ? "x11" : ",x11";
    }
    return drivers;
}

// An empty variable counts as unset, the same as a null one.
bool DisplayAvailable(const char* videoDriver, const char* display, const char* waylandDisplay) {
    auto set = [](const char* value) {
        return value != nullptr && *value != '\0';
    };
    return set(videoDriver) || set(display) || set(waylandDisplay);
}

// Only stores its arguments and builds the members. The window, context and renderer stay null
// until Open makes them, and the destructor copes with any of them missing.
DesktopWindow::DesktopWindow(engine::Engine& engine, WindowDef def)
    : _engine(engine), _def(std::move(def)), _input(engine), _pause(engine) {
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(engine::Engine& engine, const WindowDef& def,
                                                   std::string& error) {
    if (def.width <= 0 || def.height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> made(new DesktopWindow(engine, def));
    DesktopWindow& w = *made;
    // Only the drivers of the displays that are set: left to itself SDL falls back to its
    // invisible offscreen driver when no display answers, and the run would go on unseen. The
    // player's own SDL_VIDEODRIVER (offscreen included) is taken as it is.
    const std::string drivers = RealVideoDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                                 std::getenv("WAYLAND_DISPLAY"));
    if (!drivers.empty()) {
        // Over an empty SDL_VIDEODRIVER too, which SDL would otherwise read as "try them all".
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    int videoStarted = 0;
    {
        // The display libraries' own complaints (libwayland's about XDG_RUNTIME_DIR); SDL's error
        // says what failed, in our one line.
        const engine::QuietStderr quiet("WAYLAND_DEBUG");
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (videoStarted != 0) {
        error = drivers.empty() ? "no video (" + SdlError() + ")"
                                : "no display answers (" + DisplayNames() + ": " + SdlError() + ")";
        return nullptr;
    }
    w._subsystems.flags |= SDL_INIT_VIDEO;
    if (!w.CreateWindowAndContext(error)) {
        return nullptr;
    }

    engine::RendererDef rendererDef;
    rendererDef.presentToWindow = true;
    if (!def.regularFontPath.empty()) {
        rendererDef.regularFontPath = def.regularFontPath;
    }
    if (!def.boldFontPath.empty()) {
        rendererDef.boldFontPath = def.boldFontPath;
    }
    w._renderer = engine::Renderer::Create(&SDL_GL_GetProcAddress, rendererDef);
    if (w._renderer == nullptr) {
        error = "the GL context cannot run the renderer (see above)";
        return nullptr;
    }

    // Controllers are optional: without them the keyboard and the mouse still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        w._subsystems.flags |= SDL_INIT_GAMECONTROLLER;
    } else {
        engine::Log::Warning("Desktop: no game controller support: " + SdlError());
    }
    w._rumble = std::make_shared<SdlRumbleBackend>();

    w.UpdateSizes();
    engine::Log::Info("Desktop: " + std::to_string(w._windowSize.x) + "x" + std::to_string(w._windowSize.y) +
                      " window (" + std::to_string(w._drawableSize.x) + "x" +
                      std::to_string(w._drawableSize.y) + " pixels) on " + SDL_GetCurrentVideoDriver() +
                      ", " + w._renderer->glVersion() + ", " + (w._vsync ? "vsync" : "paced without vsync"));
    return made;
}

// Tries the context kinds in order and keeps the first that works, leaving its context current on
// this thread. When all fail, the error joins one reason per kind, as in "OpenGL ES 3.0: ...;
// OpenGL 3.3 core: ...".
bool DesktopWindow::CreateWindowAndContext(std::string& error) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    std::string failures;
    for (const ContextKind& kind : kContextKinds) {
        // Attributes are global to SDL and are read when the window and context are created, so
        // each attempt clears the previous one's and sets its own first.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The renderer draws into its own framebuffer with depth and multisampling, then copies
        // the picture here: the window needs colour only.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // The window is made anew for each kind: on some systems the kind of GL is chosen with it.
        _window = SDL_CreateWindow(_def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _def.width, _def.height, flags);
        if (_window == nullptr) {
            failures +=
                std::string(failures.empty() ? "" : "; ") + "window for " + kind.name + ": " + SdlError();
            continue;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context != nullptr) {
            // Vsync where the driver has it; Pace() keeps to the frame rate either way.
            _vsync = SDL_GL_SetSwapInterval(1) == 0;
            return true;
        }
        failures += std::string(failures.empty() ? "" : "; ") + kind.name + ": " + SdlError();
        // Cleared as well as destroyed: the destructor would otherwise destroy the same window
        // again after the last kind fails.
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    error = "no GL context (" + failures + ")";
    return false;
}

DesktopWindow::~DesktopWindow() {
    // The rumble backend holds SDL's controller subsystem: it goes before SDL_Quit.
    if (_rumble != nullptr && _engine.installedHaptics() == _rumble.get()) {
        _engine.SetHaptics(nullptr);
    }
    _rumble.reset();
    if (_context != nullptr) {
        SDL_GL_MakeCurrent(_window, _context);
        _renderer.reset(); // its GL objects go while their context is current
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

// SDL counts subsystem starts, so this gives back one start per flag and leaves those held by
// others running.
DesktopWindow::Subsystems::~Subsystems() {
    if (flags != 0) {
        SDL_QuitSubSystem(flags);
    }
}

// Requires a renderer, which any window returned by Open has.
const std::string& DesktopWindow::glVersion() const {
    return _renderer->glVersion();
}

// Takes both sizes from SDL and passes them on. Input needs the two together to convert window
// units to pixels: a 540 wide window with a 1080 wide drawable has two pixels per unit. Interface
// and camera work in drawable pixels only.
void DesktopWindow::UpdateSizes() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    int dw = 0;
    int dh = 0;
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) {
        return; // minimised: keep the last real size
    }
    _windowSize = {w, h};
    _drawableSize = {dw, dh};
    _input.SetWindowSize(_windowSize, _drawableSize);
    _engine.System<engine::UiInputSystem>().SetScreenSize(glm::vec2(_drawableSize));
    SyncCameraViewport();
}

void DesktopWindow::SyncCameraViewport() {
    // Looked up each frame: a new scene brings its own camera.
    engine::Camera* camera = engine::Camera::Main(_engine);
    // The viewport is set only when it differs, so the per-frame call normally changes nothing.
    if (camera != nullptr &&
        (camera->viewportWidth() != _drawableSize.x || camera->viewportHeight() != _drawableSize.y) &&
        _drawableSize.x > 0 && _drawableSize.y > 0) {
        camera->SetViewportSize(_drawableSize.x, _drawableSize.y);
    }
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            _quit = true;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateSizes();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            _input.ReleaseAll(); // their releases will go to another window
        }
        _pause.HandleEvent(event);
        return;
    case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
            switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
                // Closes an open panel, or quits (Frame ends the run on the quit request).
                _engine.System<engine::BackButton>().Press();
                return;
            case SDL_SCANCODE_F11:
                SetFullscreen(!isFullscreen());
                return;
            case SDL_SCANCODE_F12:
                WriteTimestampedScreenshot();
                return;
            default:
                break;
            }
        }
        _input.HandleEvent(event);
        return;
    default:
        if (!_input.HandleEvent(event)) {
            _pause.HandleEvent(event);
        }
        return;
    }
}

bool DesktopWindow::Frame(float realDeltaSeconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    if (_quit || _engine.quitRequested()) {
        return false;
    }
    _input.UpdateJoystick();
    SyncCameraViewport();
    _engine.Step(realDeltaSeconds);
    ++_frames;
    if (!_pause.isMinimised()) {
        _renderer->RenderFrame(_engine, _drawableSize.x, _drawableSize.y);
        SDL_GL_SwapWindow(_window);
        NoteFirstFrames();
    }
    return !_quit && !_engine.quitRequested();
}

void DesktopWindow::NoteFirstFrames() {
    const bool timedScene =
        !_def.timedSceneName.empty() && _engine.activeScene().name() == _def.timedSceneName;
    if (_firstFrameMs && (!timedScene || _firstTimedSceneFrameMs)) {
        return;
    }
    _renderer->Finish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _def.started).count();
    _firstFrameMs = _firstFrameMs.value_or(ms);
    if (timedScene) {
        _firstTimedSceneFrameMs = ms;
    }
}

// With a 1,000,000,000 tick counter and a rate of 60 the period is 16,666,666 ticks. A first call
// at tick 0 sets the due time one period ahead and sleeps 16 ms, the rest being cut off by the
// division. A call at 17,000,000 then moves the due time to 33,333,332 and sleeps 16 ms again,
// absorbing the small delay.
void DesktopWindow::Pace() {
    const int rate = _engine.time().targetFrameRate;
    const Uint64 now = SDL_GetPerformanceCounter();
    // No target rate means no waiting; zero marks the schedule as unset, so a later rate starts
    // afresh.
    if (rate <= 0) {
        _nextFrameTicks = 0;
        return;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(rate);
    // Due times follow a fixed schedule so that millisecond sleeps do not add up to a slower
    // rate; a frame more than one period late starts the schedule again from now.
    if (_nextFrameTicks == 0 || now > _nextFrameTicks + period) {
        _nextFrameTicks = now;
    }
    _nextFrameTicks += period;
    if (now >= _nextFrameTicks) {
        return;
    }
    const Uint64 waitMs = (_nextFrameTicks - now) * 1000 / frequency;
    if (waitMs > 0) {
        SDL_Delay(static_cast<Uint32>(waitMs));
    }
}

// The first frame has no predecessor to measure, so it gets the nominal length: 1/60 s when the
// rate is 60 or unset. Later deltas are measured, waiting included.
int DesktopWindow::Run() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const int rate = _engine.time().targetFrameRate;
    float delta = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
    Uint64 last = SDL_GetPerformanceCounter();
    while (Frame(delta)) {
        // Limits are checked after a frame, so at least one is attempted. Leaving by a limit or by
        // closing leads to the same screenshot step below.
        if ((_def.frames && _frames >= *_def.frames) ||
            (_def.seconds && _engine.time().unscaledTime >= *_def.seconds)) {
            break;
        }
        if (_pause.isPaused()) {
            // Nothing moves: wake for events only, a few times a second.
            SDL_WaitEventTimeout(nullptr, 100);
            // Drops the due time from before the pause, so that Pace starts a new schedule on
            // return.
            _nextFrameTicks = 0;
        } else {
            Pace();
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
    }
    if (_def.screenshotPath && !WriteScreenshot(*_def.screenshotPath)) {
        engine::Log::Error("Desktop: the screenshot asked for was not written: " +
                           _def.screenshotPath->string());
        return 1;
    }
    return 0;
}

// Reads the picture back from the renderer, which needs this window's context to be current.
bool DesktopWindow::WriteScreenshot(const std::filesystem::path& path) {
    SDL_GL_MakeCurrent(_window, _context);
    const engine::RgbaImage image = _renderer->ReadPixels();
    if (image.empty()) {
        engine::Log::Error("Desktop: no frame drawn yet, no screenshot for " + path.string());
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ignored;
        // A failure here is not reported by itself; it shows when the PNG cannot be written.
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    if (!engine::WritePng(path.string(), image)) {
        return false;
    }
    engine::Log::Info("Screenshot: " + path.string());
    return true;
}

std::optional<std::filesystem::path> DesktopWindow::WriteTimestampedScreenshot() {
    std::filesystem::path path;
    for (int attempt = 0;; ++attempt) {
        path = _def.screenshotDirectory / TimestampName(attempt);
        std::error_code ignored;
        // An error while checking reads as "does not exist", which ends the search and leaves the
        // write to report the problem.
        if (!std::filesystem::exists(path, ignored)) {
            break;
        }
    }
    if (!WriteScreenshot(path)) {
        return std::nullopt;
    }
    return path;
}

// Uses the desktop's own resolution instead of switching the display mode. The new size comes back
// as a size-changed event, which runs UpdateSizes.
void DesktopWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning("Desktop: cannot " + std::string(fullscreen ? "enter" : "leave") +
                             " fullscreen: " + SdlError());
    }
}

bool DesktopWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace frontend
