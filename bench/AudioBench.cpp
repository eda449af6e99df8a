/*
 * Times audio at three depths: synthesising a clip, the bookkeeping of moving sources, and real
 * mixing through a loopback backend. The two frame benchmarks attach looping sources to one
 * generated tone and then step an engine; they differ in the backend and in whether the sources
 * move. Each step covers a whole engine frame, not the audio system alone.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LoopbackAudioBackend.h"
#include "engine/audio/SynthPatches.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A 440 Hz sine with a peak of 0.2. Tone(2.0) makes 88,200 samples, which hold 880 whole periods,
// so the loop joins without a jump.
std::shared_ptr<engine::AudioClip> Tone(double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.2f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 44100.0f);
    }
    return engine::AudioClip::FromFloat("tone", std::move(s), 1, 44100);
}

// Rendering the chime patch: 1.3 s of sound from 6 notes.
void BM_SynthRenderChime(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = engine::patches::Chime();
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_SynthRenderChime)->Unit(benchmark::kMillisecond);

// Audio bookkeeping of one frame (state read-back, gains and directions) for N looping 3D
// sources that move every frame, on the null backend: the cost the game pays without mixing.
void BM_AudioFrameMovingSources(benchmark::State& state) {
    engine::Engine engine;
    auto& head = engine.activeScene().CreateObject("head");
    head.AddComponent<engine::AudioListener>();
    auto clip = Tone(2.0);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.activeScene().CreateObject("s");
        auto& s = o.AddComponent<engine::AudioSource>(
            engine::AudioSourceDef{.clip = clip, .loop = true, .spatialBlend = 1.0f, .maxDistance = 30.0f});
        s.Play();
        sources.push_back(&s);
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (auto* s : sources) {
            // All sources share one point on a circle of radius 10 around the origin. That is well
            // below the maxDistance of 30, and the point shifts every frame.
            s->transform().SetPosition({std::sin(x) * 10.0f, 0.0f, std::cos(x) * 10.0f});
        }
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrameMovingSources)->Arg(32)->Arg(200)->Unit(benchmark::kMicrosecond);

// OpenAL Soft mixing one 1/60 s frame of N 3D sources into memory (the loopback backend).
void BM_LoopbackMixFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& audio = engine.System<engine::AudioSystem>();
    auto backend = engine::LoopbackAudioBackend::Open({.maxCapturedSeconds = 1.0});
    // Without a loopback device the benchmark is reported as skipped; the check must precede the
    // move below.
    if (backend == nullptr) {
        state.SkipWithError("no loopback");
        return;
    }
    // Installed before any source exists, so every Play below runs against the loopback backend.
    audio.SetBackend(std::move(backend));
    auto clip = Tone(2.0);
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.activeScene().CreateObject("s");
        // Spreads the sources over x from -3 to 3; the eighth one starts again at -3.
        o.transform().SetPosition({static_cast<float>(i % 7) - 3.0f, 0.0f, 2.0f});
        auto& s = o.AddComponent<engine::AudioSource>(
            engine::AudioSourceDef{.clip = clip, .loop = true, .spatialBlend = 1.0f});
        s.Play();
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoopbackMixFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
