#include "content/audio/SfxCatalogue.h"
#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "content/settings/ShippedSettings.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/Renderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

// The game as the front ends run it at the default portrait size, from the start-up scene on:
// one whole frame is the engine's step, drawing, and waiting for the rasteriser to finish, while
// the guard walks in circles round the spawn on the joystick's external input. llvmpipe's thread
// count comes from LP_NUM_THREADS (read when the first GL context of the process is made).

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

void BM_GameWholeFrame540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::RendererDef def;
    def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
    def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(def);
    if (renderer == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto level = content::ReadGameLevel(WARDEN_SOURCE_DIR "/assets/levels/prison.json");
    if (!level.ok()) {
        state.SkipWithError("the shipped level does not load");
        return;
    }
    engine::Engine engine;
    engine.resources().SetAssetRoot(WARDEN_SOURCE_DIR "/assets");
    content::RegisterShippedSettings(engine);
    content::RegisterScenes(engine, std::make_shared<const prison::Level>(std::move(level.value())));
    content::RegisterSfxCatalogue(engine);
    engine.LoadScene(content::kStartupScene);
    engine.System<engine::UiInputSystem>().SetScreenSize({kWidth, kHeight});
    auto step = [&] {
        if (engine::Camera* camera = engine::Camera::Main(engine)) {
            camera->SetViewportSize(kWidth, kHeight);
        }
        engine.Step(kDt);
        renderer->RenderFrame(engine, kWidth, kHeight);
        renderer->Finish();
    };
    for (int i = 0; i < 10 && engine.activeScene().name() != content::kGameScene; ++i) {
        step();
    }
    engine::Joystick* stick = engine.activeScene().container().Resolve<engine::Joystick>();
    if (stick == nullptr) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    float angle = 0.0f;
    auto frame = [&] {
        angle += 0.05f;
        stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        step();
    };
    for (int i = 0; i < 60; ++i) {
        frame(); // past the first frames' uploads
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["draws"] = static_cast<double>(renderer->stats().drawCalls);
    state.counters["meshes"] = static_cast<double>(renderer->stats().meshesDrawn);
    state.counters["samples"] = renderer->msaaSamples();
}
BENCHMARK(BM_GameWholeFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
