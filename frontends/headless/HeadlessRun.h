#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

struct HeadlessDef {
    // Frames of `frameSeconds` to run, or seconds of game time; neither: 600 frames.
    std::optional<int> frames;
    std::optional<double> seconds;
    // The fixed time step of a frame (physics keeps its own 0.02 s ticks within it).
    float frameSeconds = 1.0f / 60.0f;
    // Called after every frame's step (and drawing), when set.
    std::function<void()> afterFrame;
    // The screen the game lays its interface out for, and the size of the screenshot.
    glm::ivec2 size{540, 960};
    // When set, frames are drawn offscreen (no display needed) and the last one is written
    // here as a PNG.
    std::optional<std::filesystem::path> screenshotPath;
    // With a screenshot: false draws only the last frame (a long run at full speed; no start-up
    // times then).
    bool drawEveryFrame = true;
    // Interface fonts; empty keeps the renderer's defaults.
    std::string regularFontPath;
    std::string boldFontPath;
    // The scene whose first drawn frame is timed (the game's, after the start-up scene); empty:
    // none.
    std::string timedSceneName;
};

struct HeadlessResult {
    // 0; 1 when the screenshot asked for was not written.
    int exitCode = 0;
    // The GL renderer's name when frames were drawn; empty when nothing was drawn.
    std::string renderer;
    // From `started` to the end of the first drawn frame (GPU work finished), in milliseconds.
    std::optional<double> firstFrameMs;
    // The same for the first drawn frame of the timed scene.
    std::optional<double> firstTimedSceneFrameMs;
    std::optional<std::filesystem::path> screenshot;
};

// Runs the engine without a window (and without SDL). A screenshot that cannot be taken (no GL
// at all, or an unwritable path) is said once on stderr; the run itself goes on to the end.
HeadlessResult RunHeadless(engine::Engine& engine, const HeadlessDef& def,
                           std::chrono::steady_clock::time_point started);

// This process's resident memory (VmRSS) in mebibytes; none where the system does not say.
std::optional<double> ResidentMemoryMiB();
// The most resident memory this process has had (VmHWM) in mebibytes; none where the system
// does not say. The report gives this: it covers the screenshot and the renderer, gone by then.
std::optional<double> PeakResidentMemoryMiB();

// The report's lines about drawing and memory ("  render  ...").
void PrintRenderReport(std::FILE* out, const HeadlessResult& result);

} // namespace frontend
