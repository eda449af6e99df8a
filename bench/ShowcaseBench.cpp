#include "WholeFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"
#include "sandbox/SandboxCatalog.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

// The sandbox's showcase as the front ends run it at the default portrait size: the figures of
// the guard and the prisoners, the yard, particles, the interface. llvmpipe's thread count comes
// from LP_NUM_THREADS (read when the first GL context of the process is made).

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

using bench::ShippedFonts;

void LoadShowcase(engine::Engine& engine) {
    sandbox::RegisterSandboxScenes(engine);
    engine.time().targetFrameRate = 60;
    engine.LoadScene(sandbox::SandboxSceneName("showcase"));
    engine.System<engine::UiInputSystem>().SetScreenSize({kWidth, kHeight});
}

// One whole frame: the engine's step, drawing, and waiting for the rasteriser to finish. The
// guard walks in circles of about 1.5 m on the joystick's external input, as a keyboard player would.
void BM_ShowcaseFrame540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(ShippedFonts());
    if (renderer == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine engine;
    LoadShowcase(engine);
    engine::Joystick* stick = engine.activeScene().FindObjectOfType<engine::Joystick>();
    if (stick == nullptr) {
        state.SkipWithError("the showcase has no joystick");
        return;
    }
    float angle = 0.0f;
    auto frame = [&] {
        angle += 0.05f;
        stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        engine.Step(kDt);
        renderer->RenderFrame(engine, kWidth, kHeight);
        renderer->Finish();
    };
    bench::TimeWholeFrames(state, *renderer, frame);
}
BENCHMARK(BM_ShowcaseFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first finished frame, as `warden --headless --screenshot` does it: the
// engine, the showcase's loading (navmesh included), a GL context, shaders and fonts, the first
// step and draw. Process start-up (loading the executable and its libraries) is not in it.
void BM_ShowcaseStartToFirstFrame540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::Engine engine;
        LoadShowcase(engine);
        std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(ShippedFonts());
        if (renderer == nullptr) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        engine.Step(kDt);
        renderer->RenderFrame(engine, kWidth, kHeight);
        renderer->Finish();
        quiet.Clear();
    }
}
BENCHMARK(BM_ShowcaseStartToFirstFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
