#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, RoutineEnd };

// Waits a routine body can co_await.
struct WaitForNextFrame {};
// N seconds of scaled game time; N <= 0 still waits one frame.
struct WaitForSeconds {
    double seconds;
};
// N seconds of real (unscaled) time; N <= 0 still waits one frame.
struct WaitForSecondsRealtime {
    double seconds;
};
// Until the condition holds: never before the next frame, then tested once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};
// While the condition holds, with the same frame rules as WaitUntil.
struct WaitWhile {
    std::function<bool()> condition;
};

// A handle to a started routine. Reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// The return type of a routine body: `Routine Walk() { co_await WaitForSeconds{1}; }`.
// A routine does nothing until a component starts it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForNextFrame);
        Awaiter await_transform(WaitForSeconds wait);
        Awaiter await_transform(WaitForSecondsRealtime wait);
        Awaiter await_transform(WaitUntil wait);
        Awaiter await_transform(WaitWhile wait);
        Awaiter await_transform(const RoutineHandle& other);
        // Starts the nested routine under the same owner and waits for its end; stopping this
        // routine stops the nested one too.
        Awaiter await_transform(Routine&& nested);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Scheduler-side state of one started routine.
struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    bool hasOwner = false;
    WaitKind wait = WaitKind::NextFrame;
    long long waitFrame = 0;
    double waitUntilTime = 0;
    std::function<bool()> condition;
    bool conditionNegated = false;
    std::shared_ptr<RoutineState> awaited;
    std::shared_ptr<RoutineState> nested;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

} // namespace engine
