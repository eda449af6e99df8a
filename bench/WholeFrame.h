#pragma once

#include "engine/render/gl/Renderer.h"

#include <benchmark/benchmark.h>

// What the whole-frame benchmarks share: the shipped fonts, and the timing of a frame (the step,
// drawing, and waiting for the rasteriser to finish) with the counts of the last one drawn.
namespace bench {

inline engine::RendererDef ShippedFonts() {
    engine::RendererDef def;
    def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
    def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    return def;
}

// Runs `frame` 60 times (past the first frames' uploads), then once an iteration, and records
// the renderer's draws, meshes and samples.
template <class Frame>
void TimeWholeFrames(benchmark::State& state, engine::Renderer& renderer, Frame&& frame) {
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["draws"] = static_cast<double>(renderer.stats().drawCalls);
    state.counters["meshes"] = static_cast<double>(renderer.stats().meshesDrawn);
    state.counters["samples"] = renderer.msaaSamples();
}

} // namespace bench
