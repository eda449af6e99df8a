#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

#include <functional>
#include <memory>
#include <type_traits>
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

// Awaited as `RoutineHandle self = co_await ThisRoutine{};`: the running routine's own handle,
// at once (no frame passes), from its first line on: to stop itself later or hand itself on.
struct ThisRoutine {};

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
// A routine does nothing until a component starts it. A member routine of an engine object (a
// component's own `Routine Patrol()`) lives no longer than that object, whoever started it, so
// it may keep its state in the object's fields; for a free routine the same holds for its first
// parameter when that is an engine object.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        // The object the body belongs to (see above); none for other bodies.
        Ref<Object> bodyObject;

        promise_type() = default;
        // The compiler hands a coroutine's parameters here; a member routine's first is its object.
        template <class First, class... Rest> explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<First>>) {
                bodyObject = Ref<Object>(const_cast<std::remove_cv_t<First>*>(&first));
            }
        }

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
        struct SelfAwaiter {
            std::shared_ptr<RoutineState> state;
            bool await_ready() const noexcept { return true; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            RoutineHandle await_resume() const noexcept { return RoutineHandle(state); }
        };
        SelfAwaiter await_transform(ThisRoutine);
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
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    bool hasOwner = false;
    Ref<Object> bodyObject;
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
