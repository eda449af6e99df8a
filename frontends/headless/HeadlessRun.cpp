/*
 * Steps the engine at a fixed time step with no window and no pacing, optionally drawing
 * offscreen, and reports the outcome and the process's memory. RunHeadless makes a renderer only
 * when a screenshot is wanted, then loops over step, drawing and the afterFrame callback until the
 * limit is reached or the game asks to quit. The picture is read back after the loop. The findings
 * go into a HeadlessResult, which PrintRenderReport turns into text, leaving out what was not
 * measured.
 */
#include "frontends/headless/HeadlessRun.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/UiInputSystem.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace frontend {
namespace {

constexpr int kDefaultFrames = 600;

// Gives the main camera the screen's size. It runs before each step because there may be no main
// camera yet, or a different one than last time; comparing first avoids needless resizing.
void SyncScreen(engine::Engine& engine, glm::ivec2 size) {
    engine::Camera* camera = engine::Camera::Main(engine);
    if (camera != nullptr && (camera->viewportWidth() != size.x || camera->viewportHeight() != size.y)) {
        camera->SetViewportSize(size.x, size.y);
    }
}

} // namespace

HeadlessResult RunHeadless(engine::Engine& engine, const HeadlessDef& def,
                           std::chrono::steady_clock::time_point started) {
    HeadlessResult result;
    engine.System<engine::UiInputSystem>().SetScreenSize(glm::vec2(def.size));

    std::unique_ptr<engine::Renderer> renderer;
    if (def.screenshotPath) {
        engine::RendererDef rendererDef;
        if (!def.regularFontPath.empty()) {
            rendererDef.regularFontPath = def.regularFontPath;
        }
        if (!def.boldFontPath.empty()) {
            rendererDef.boldFontPath = def.boldFontPath;
        }
        renderer = engine::Renderer::CreateOffscreen(rendererDef);
        // Not fatal here: the run goes on, but `written` stays false below and the exit code
        // becomes 1.
        if (renderer == nullptr) {
            std::fprintf(stderr,
                         "warden: no OpenGL here, so no screenshots; the run goes on without drawing\n");
        } else {
            result.renderer = renderer->glRenderer() + ", " + renderer->antiAliasingName();
        }
    }

    // A run that draws nothing until its end keeps no draw list meanwhile.
    const bool drawsEachFrame = renderer != nullptr && def.drawEveryFrame;
    if (!drawsEachFrame) {
        engine.System<engine::RenderWorld>().SetKeptUp(false);
    }

    // As Engine::StepSeconds: half a step of slack, so float deltas just short of the end count.
    const double end = engine.time().unscaledTime + def.seconds.value_or(0) - 0.5 * def.frameSeconds;
    const int frames = def.frames.value_or(kDefaultFrames);
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        // Seconds win when both limits are given. The test comes before the step, so a limit of 0
        // frames runs none.
        if (def.seconds ? engine.time().unscaledTime >= end : frame >= frames) {
            break;
        }
        SyncScreen(engine, def.size);
        engine.Step(def.frameSeconds);
        if (renderer != nullptr && def.drawEveryFrame) {
            renderer->RenderFrame(engine, def.size.x, def.size.y);
            // Each frame is finished before the next one is stepped: unpaced, the software
            // rasteriser would queue frames (and the buffers they use) faster than it draws them,
            // and the memory would grow for as long as the run lasts.
            renderer->Finish();
            const bool timedScene =
                !def.timedSceneName.empty() && engine.activeScene().name() == def.timedSceneName;
            if (!result.firstFrameMs || (timedScene && !result.firstTimedSceneFrameMs)) {
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                        .count();
                // Keeps a time already taken; if the first frame drawn is of the timed scene, both
                // times get the same value.
                result.firstFrameMs = result.firstFrameMs.value_or(ms);
                if (timedScene) {
                    result.firstTimedSceneFrameMs = ms;
                }
            }
        }
        if (def.afterFrame) {
            def.afterFrame();
        }
    }

    // Undoes the switch above, before the closing picture needs the draw list and for whoever uses
    // the engine next.
    if (!drawsEachFrame) {
        engine.System<engine::RenderWorld>().SetKeptUp(true);
    }
    if (renderer != nullptr && !def.drawEveryFrame) {
        SyncScreen(engine, def.size);
        // The draw list was not kept up during the run, so it is brought up to date before the one
        // frame is drawn.
        engine.System<engine::RenderWorld>().Sync();
        renderer->RenderFrame(engine, def.size.x, def.size.y);
        renderer->Finish();
    }
    if (def.screenshotPath) {
        const std::filesystem::path& path = *def.screenshotPath;
        bool written = false;
        if (renderer != nullptr) {
            if (path.has_parent_path()) {
                std::error_code ignored;
                // The error is dropped because a directory that could not be made shows up as a
                // failed write just after.
                std::filesystem::create_directories(path.parent_path(), ignored);
            }
            written = engine::WritePng(path.string(), renderer->ReadPixels());
        }
        if (written) {
            result.screenshot = path;
        } else {
            std::fprintf(stderr, "warden: the screenshot %s was not written\n", path.string().c_str());
            result.exitCode = 1;
        }
    }
    return result;
}

namespace {

// One "<field>:   1234 kB" line of /proc/self/status, in mebibytes.
std::optional<double> StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        // Matches only at the start of the line, and the colon keeps a field from matching a
        // longer name. "VmRSS:   2048 kB" gives 2.0: strtod skips the blanks and stops before the
        // unit. A line without a number gives none.
        if (line.rfind(prefix, 0) == 0) {
            const char* begin = line.c_str() + prefix.size();
            char* endOfNumber = nullptr;
            const double kib = std::strtod(begin, &endOfNumber); // the value is in kB
            return endOfNumber != begin ? std::optional<double>(kib / 1024.0) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ResidentMemoryMiB() {
    return StatusMiB("VmRSS");
}

std::optional<double> PeakResidentMemoryMiB() {
    // The kernel updates the high-water mark in batches, so it may trail the current figure.
    const std::optional<double> peak = StatusMiB("VmHWM");
    const std::optional<double> now = StatusMiB("VmRSS");
    if (peak && now) {
        return std::max(*peak, *now);
    }
    // With one figure missing the other stands in; with both missing the result is none.
    return peak ? peak : now;
}

void PrintRenderReport(std::FILE* out, const HeadlessResult& result) {
    if (!result.renderer.empty()) {
        std::fprintf(out, "  render             %s\n", result.renderer.c_str());
    }
    if (result.firstFrameMs) {
        std::fprintf(out, "  first frame        %.0f ms after start\n", *result.firstFrameMs);
    }
    if (result.firstTimedSceneFrameMs) {
        std::fprintf(out, "  game on screen     %.0f ms after start\n", *result.firstTimedSceneFrameMs);
    }
    if (result.screenshot) {
        std::fprintf(out, "  screenshot         %s\n", result.screenshot->string().c_str());
    }
    if (const std::optional<double> peak = PeakResidentMemoryMiB()) {
        std::fprintf(out, "  resident memory    %.1f MiB at its peak\n", *peak);
    }
}

} // namespace frontend
