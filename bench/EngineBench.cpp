/*
 * Times three core paths: frame callbacks, routine resumption and event raising. Receivers are set
 * up outside the timed loop and do next to nothing, so the figures are mostly dispatch overhead.
 */
#include "engine/core/Engine.h"
#include "engine/event/Event.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

// Frame dispatch of 1,000 objects with 3 components each.
void BM_FrameDispatch3000Components(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine.activeScene().CreateObject("o");
        o.AddComponent<Ticker>();
        o.AddComponent<Ticker>();
        o.AddComponent<Ticker>();
    }
    // An untimed frame first, so start-up work of the new components is not measured.
    engine.Step(0.016f);
    for (auto _ : state) {
        engine.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameDispatch3000Components)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Component {
public:
    // Never finishes: each resume runs to the next co_await, so every step has the same number of
    // routines to resume.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForNextFrame{};
        }
    }
};

// Resuming 10,000 routines that wait for the next frame (one frame per iteration).
void BM_Resume10000Routines(benchmark::State& state) {
    engine::Engine engine;
    auto& o = engine.activeScene().CreateObject("o");
    auto& w = o.AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) {
        // Each call to Loop creates its own coroutine, so one component carries 10,000 independent
        // routines.
        w.StartRoutine(w.Loop());
    }
    engine.Step(0.016f);
    for (auto _ : state) {
        engine.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

struct Listener {
    int sum = 0;
    void OnValue(int v) { sum += v; }
};

// Raising an event with 100 member subscribers.
void BM_EventRaise100Subscribers(benchmark::State& state) {
    engine::Event<int> event;
    // Sized once and not grown afterwards, since growth would move the listeners that are
    // subscribed below.
    std::vector<Listener> listeners(100);
    for (auto& l : listeners) {
        event.Subscribe(l, &Listener::OnValue);
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    // Makes a sum observable, so the handler calls cannot be optimised away.
    benchmark::DoNotOptimize(listeners[0].sum);
}
BENCHMARK(BM_EventRaise100Subscribers)->Unit(benchmark::kNanosecond);

} // namespace
