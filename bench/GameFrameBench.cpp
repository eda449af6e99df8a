#include "ShippedGame.h"
#include "content/audio/SfxCatalogue.h"
#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "content/settings/ShippedSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

// The game as a front end runs it at the default portrait size (the native side of the browser
// build's frame figures, tests/web/measure): the shipped level, the guard walking in circles of
// about 1.7 m round the spawn on the joystick's external input, as WebPage::MeasureFrames drives it.

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

struct Game {
    engine::Engine engine;
    engine::Joystick* stick = nullptr;
    float angle = 0.0f;

    // As GameSession starts the game.
    bool Load() {
        content::RegisterShippedSettings(engine);
        engine.time().targetFrameRate = 60;
        if (!bench::RegisterShippedGame(engine)) {
            return false;
        }
        content::RegisterSfxCatalogue(engine);
        engine.LoadScene(content::kStartupScene);
        engine.System<engine::UiInputSystem>().SetScreenSize({kWidth, kHeight});
        // The start-up scene hands over to the game within a few frames.
        for (int i = 0; i < 600 && engine.activeScene().name() != content::kGameScene; ++i) {
            engine.Step(kDt);
        }
        stick = engine.activeScene().container().Resolve<engine::Joystick>();
        return stick != nullptr;
    }

    void Step() {
        angle += 0.05f;
        stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        engine.Step(kDt);
    }
};

// The engine's step alone (simulation and the draw-list rebuild), no drawing.
void BM_GameStep540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    Game game;
    if (!game.Load()) {
        state.SkipWithError("the shipped game does not start");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        game.Step();
    }
    for (auto _ : state) {
        game.Step();
    }
}
BENCHMARK(BM_GameStep540x960)->Unit(benchmark::kMicrosecond);

// One whole frame: the step, drawing, and waiting for the rasteriser to finish.
void BM_GameFrame540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::RendererDef def;
    def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
    def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(def);
    if (renderer == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Game game;
    if (!game.Load()) {
        state.SkipWithError("the shipped game does not start");
        return;
    }
    auto frame = [&] {
        game.Step();
        renderer->RenderFrame(game.engine, kWidth, kHeight);
        renderer->Finish();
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
BENCHMARK(BM_GameFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
