#pragma once

#include "frontends/common/BackgroundPause.h"
#include "frontends/web/WebInput.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class Renderer;
} // namespace engine

namespace frontend {

// The game on the page's canvas: a WebGL 2 context drawn by the engine's renderer, sized to the
// canvas (FitCanvas), one engine step and one frame per animation frame of the browser, input
// from WebInput, paused while the page is hidden. Tells the page when the first frame is drawn
// (it then takes the loading screen away).
class WebPage {
public:
    // Null, with `error` saying why, when the browser has no WebGL 2 or the renderer cannot run.
    static std::unique_ptr<WebPage> Open(engine::Engine& engine, std::string& error);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Runs frames on the browser's animation frames from now on; returns at once.
    void Start();
    // One frame at page time `nowMs`.
    void Frame(double nowMs);
    // Milliseconds per frame of `frames` frames of 1/60 s run at once, with the joystick's
    // external input going round in circles (as the native showcase benchmark does): the engine's
    // step only, or with drawing up to glFinish. For docs/performance.md.
    double MeasureFrames(int frames, bool render);
    // Distinct colours among every `step`-th pixel of the last frame drawn (0 before the first):
    // the browser tests' pixel probe.
    int DistinctColours(int step);

private:
    explicit WebPage(engine::Engine& engine);
    void UpdateSize();

    engine::Engine& _engine;
    BackgroundPause _pause;
    WebInput _input;
    int _context = 0;
    std::unique_ptr<engine::Renderer> _renderer;
    glm::ivec2 _pixels{0};
    double _lastMs = -1.0;
    long long _frames = 0;
};

} // namespace frontend
