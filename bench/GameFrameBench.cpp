#include "ShippedGame.h"
#include "WholeFrame.h"
#include "content/audio/SfxCatalogue.h"
#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "content/settings/ShippedSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiInputSystem.h"
#include "game/player/Player.h"
#include "game/zones/TackingMoneyZone.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

// The game as a front end runs it at the default portrait size (the native side of the browser
// build's frame figures, tests/web/measure): the shipped level, the guard walking in circles of
// about 1.7 m round the spawn on the joystick's external input, as WebPage::MeasureFrames drives it.
// A second case draws the upper floor: everything bought, the guard walked up the stairs and
// circling on the landing.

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

    // Saves every paid zone as paid and starts the game again, as a restart finds it.
    bool BuyEverything() {
        for (prison::TackingMoneyZone* zone : bench::AllOf<prison::TackingMoneyZone>(engine.activeScene())) {
            engine.prefs().SetInt(zone->SavedValueKey(prison::TackingMoneyZone::kCurrentCostSuffix), 0);
        }
        engine.LoadScene(content::kGameScene);
        engine.StepFrames(2, kDt);
        stick = engine.activeScene().container().Resolve<engine::Joystick>();
        return stick != nullptr;
    }

    // Steers the guard to the foot of the stairs and up onto the landing; true when it is upstairs.
    bool WalkUpstairs() {
        const prison::Player* player = engine.activeScene().FindObjectOfType<prison::Player>();
        if (player == nullptr) {
            return false;
        }
        for (const glm::vec2 goal : {glm::vec2(0.0f, -4.6f), glm::vec2(0.0f, 6.2f)}) {
            for (int frame = 0; frame < 600; ++frame) {
                const glm::vec3 p = player->transform().position();
                const glm::vec2 gap = goal - glm::vec2(p.x, p.z);
                if (glm::length(gap) < 0.3f) {
                    break;
                }
                stick->SetExternalInput(glm::normalize(gap));
                engine.Step(kDt);
            }
        }
        stick->SetExternalInput(glm::vec2(0.0f));
        return player->CurrentFloorIndex() == 1;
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
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(bench::ShippedFonts());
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
    bench::TimeWholeFrames(state, *renderer, frame);
}
BENCHMARK(BM_GameFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same whole frame with the upper floor shown: everything bought (the eight upper cells built),
// the guard up the stairs, walking slow circles on the landing.
void BM_GameFrameUpperFloor540x960(benchmark::State& state) {
    engine::LogCapture quiet;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(bench::ShippedFonts());
    if (renderer == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Game game;
    if (!game.Load() || !game.BuyEverything()) {
        state.SkipWithError("the shipped game does not start");
        return;
    }
    if (!game.WalkUpstairs()) {
        state.SkipWithError("the guard did not get up the stairs");
        return;
    }
    const prison::Player* player = game.engine.activeScene().FindObjectOfType<prison::Player>();
    auto frame = [&] {
        // Slow and small circles, so the guard stays on the landing.
        game.angle += 0.05f;
        game.stick->SetExternalInput(0.3f * glm::vec2(std::cos(game.angle), std::sin(game.angle)));
        game.engine.Step(kDt);
        renderer->RenderFrame(game.engine, kWidth, kHeight);
        renderer->Finish();
    };
    bench::TimeWholeFrames(state, *renderer, frame);
    if (player->CurrentFloorIndex() != 1) {
        state.SkipWithError("the guard left the upper floor while measured");
    }
}
BENCHMARK(BM_GameFrameUpperFloor540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
