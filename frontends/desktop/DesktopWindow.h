#pragma once

#include "frontends/desktop/DesktopInput.h"
#include "frontends/desktop/FocusPause.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Renderer;
} // namespace engine

namespace frontend {

class SdlRumbleBackend;

// Whether a window may be shown: SDL_VIDEODRIVER names a driver (the player's choice, also the
// offscreen one), or an X11 or Wayland display is set. Without any of them SDL would quietly
// fall back to its offscreen driver, so the front end runs headless instead. Null reads as unset.
bool DisplayAvailable(const char* videoDriver, const char* display, const char* waylandDisplay);
// The SDL video drivers to try for the displays that are set ("wayland,x11", "x11"), never the
// offscreen or dummy ones; empty when SDL_VIDEODRIVER names the player's own choice, or no
// display is set.
std::string RealVideoDrivers(const char* videoDriver, const char* display, const char* waylandDisplay);

struct WindowDef {
    // Window size in window units (pixels on ordinary screens; the drawable is larger on high-DPI
    // ones). Portrait, as on a phone.
    int width = 540;
    int height = 960;
    std::string title = "Warden";
    // Stop after this many frames, or this many seconds of real time; neither: run until closed.
    std::optional<int> frames;
    std::optional<double> seconds;
    // Where the last frame is written as a PNG when the run ends.
    std::optional<std::filesystem::path> screenshotPath;
    // Where F12 writes its screenshots (the data directory).
    std::filesystem::path screenshotDirectory;
    // Interface fonts; empty keeps the renderer's defaults.
    std::string regularFontPath;
    std::string boldFontPath;
    // When the process started, and the scene whose first drawn frame is timed from then (the
    // game's); an empty name times nothing.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::string timedSceneName;
};

// The desktop front end around one engine: an SDL window (resizable, high-DPI aware) with an
// OpenGL ES 3.0 context (desktop OpenGL 3.3 core where ES is unavailable) drawn by the engine's
// renderer, mouse and touch on the interface, movement keys and a gamepad on the joystick, the
// sound card through OpenAL and rumble on the game controller. Keys: F11 fullscreen, F12
// screenshot into the data directory, Escape the back button (engine::BackButton: an open panel
// closes, else the game quits). Losing focus or being minimised pauses the game (FocusPause).
class DesktopWindow {
public:
    // Starts SDL's video, opens the window and its context and makes the renderer. Null, with
    // `error` saying why, when any of it fails (no display, no GL); nothing is left open then.
    static std::unique_ptr<DesktopWindow> Open(engine::Engine& engine, const WindowDef& def,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs frames at the engine's target frame rate until the window is closed, Escape is
    // pressed, the game asks to quit or the frame or time limit is reached. Returns the process
    // exit code: 0, or 1 when the screenshot asked for could not be written.
    int Run();
    // One frame: events, input, Engine::Step(realDeltaSeconds), render and swap. False once the
    // window should close.
    bool Frame(float realDeltaSeconds);

    // Writes the last frame as a PNG; false with a log line on failure.
    bool WriteScreenshot(const std::filesystem::path& path);
    // The F12 screenshot: a new file named after the date and time in the screenshot directory.
    std::optional<std::filesystem::path> WriteTimestampedScreenshot();

    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;

    SDL_Window* sdlWindow() const { return _window; }
    // The rumble of the first game controller, for the desktop's backends (DesktopBackends);
    // uninstalled from the engine when the window closes.
    const std::shared_ptr<SdlRumbleBackend>& rumble() const { return _rumble; }
    glm::ivec2 windowSize() const { return _windowSize; }
    glm::ivec2 drawableSize() const { return _drawableSize; }
    // "OpenGL ES 3.2 Mesa ..." or "4.5 (Core Profile) Mesa ...".
    const std::string& glVersion() const;
    bool hasVsync() const { return _vsync; }
    long long framesRun() const { return _frames; }
    // From WindowDef::started to the end of the first frame drawn (GPU work finished), and of
    // the first one drawn of the timed scene, in milliseconds; none before they are drawn.
    std::optional<double> firstFrameMs() const { return _firstFrameMs; }
    std::optional<double> firstTimedSceneFrameMs() const { return _firstTimedSceneFrameMs; }

private:
    DesktopWindow(engine::Engine& engine, WindowDef def);
    bool CreateWindowAndContext(std::string& error);
    void HandleEvent(const SDL_Event& event);
    void UpdateSizes();
    void SyncCameraViewport();
    // Sleeps until the next frame is due at the engine's target frame rate.
    void Pace();
    // Times the first frame and the timed scene's first frame once each.
    void NoteFirstFrames();

    // SDL subsystems this window started; declared first so that they stop last.
    struct Subsystems {
        Uint32 flags = 0;
        Subsystems() = default;
        Subsystems(const Subsystems&) = delete;
        Subsystems& operator=(const Subsystems&) = delete;
        ~Subsystems();
    };

    Subsystems _subsystems;
    engine::Engine& _engine;
    WindowDef _def;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<engine::Renderer> _renderer;
    std::shared_ptr<SdlRumbleBackend> _rumble;
    DesktopInput _input;
    FocusPause _pause;
    glm::ivec2 _windowSize{0};
    glm::ivec2 _drawableSize{0};
    bool _vsync = false;
    bool _quit = false;
    long long _frames = 0;
    std::optional<double> _firstFrameMs;
    std::optional<double> _firstTimedSceneFrameMs;
    std::uint64_t _nextFrameTicks = 0; // performance-counter time the next frame is due
};

} // namespace frontend
