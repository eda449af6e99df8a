#include "app/audio/AudioStreamExtensions.h"
#include "app/audio/SFXManager.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SfxCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

// The background music loop: 32 s of sound from about 230 notes, rendered once at start-up.
void BM_RenderBackgroundMusic(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = content::sounds::BackgroundMusic("music");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_RenderBackgroundMusic)->Unit(benchmark::kMillisecond);

// The crowd murmur loop: 8 s of six band-passed noise voices and a room layer.
void BM_RenderCrowdMurmur(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = content::sounds::CrowdMurmur("crowd");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_RenderCrowdMurmur)->Unit(benchmark::kMillisecond);

// Every one-shot of the catalogue, rendered anew.
void BM_RenderOneShots(benchmark::State& state) {
    namespace s = content::sounds;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s::CoinCascade("a"));
        benchmark::DoNotOptimize(s::CoinClink("b", 0));
        benchmark::DoNotOptimize(s::CoinClink("c", 1));
        benchmark::DoNotOptimize(s::RisingChime("d"));
        benchmark::DoNotOptimize(s::Knock("e"));
        benchmark::DoNotOptimize(s::GlassAndMetalCrash("f"));
        benchmark::DoNotOptimize(s::DeskBell("g"));
        benchmark::DoNotOptimize(s::SoftPop("h", true));
        benchmark::DoNotOptimize(s::SoftPop("i", false));
        benchmark::DoNotOptimize(s::Shout("j"));
        benchmark::DoNotOptimize(s::UiClick("k", true));
        benchmark::DoNotOptimize(s::UiClick("l", false));
    }
}
BENCHMARK(BM_RenderOneShots)->Unit(benchmark::kMillisecond);

// One sound-effect request of a singleton one-shot (cutting the previous copy) through the
// catalogue, the pool and the three settings layers.
void BM_SfxRequest(benchmark::State& state) {
    engine::Engine engine;
    content::RegisterSfxCatalogue(engine);
    Marlin::SFXManager& player = Marlin::SFXManager::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.Play("GiveMoney", true));
    }
}
BENCHMARK(BM_SfxRequest)->Unit(benchmark::kMicrosecond);

} // namespace
