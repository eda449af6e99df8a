/*
 * Runs coroutine routines cooperatively, one step at a time. Launch ties a coroutine frame to a
 * RoutineState and runs it at once up to its first suspension. Each co_await goes through an
 * await_transform that either lets the body continue or writes into that state what it waits for;
 * ResumeDue later resumes the routines for which IsDue holds. Finish is where a launched frame is
 * destroyed, whether the body ended, was stopped or lost its owner. Frame-based waits need the
 * frame count to advance between calls of ResumeDue.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Seconds of slack so that float deltas adding up to a wait's length do count as reaching it.
constexpr double kTimeSlack = 1e-6;
} // namespace

bool RoutineHandle::IsRunning() const {
    return _state != nullptr && !_state->finished;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// Only a routine that was never started still has its frame here; Start and nested awaits take the
// handle out with Release.
Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// Returning normally keeps the exception from leaving resume(); the coroutine goes to its final
// suspension and Resume then finishes it.
void Routine::promise_type::unhandled_exception() {
    Log::Error(LogTag::Routine, "ended by an exception");
    if (state != nullptr) {
        state->stopRequested = true;
    }
}

Routine::promise_type::SelfAwaiter Routine::promise_type::await_transform(ThisRoutine) {
    return {state->shared_from_this()};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    state->wait = WaitKind::NextFrame;
    // IsDue asks for a frame count above this one, so a wait begun in frame 7 cannot end before
    // frame 8.
    state->waitFrame = state->scheduler->time().frameCount;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    state->wait = WaitKind::ScaledSeconds;
    state->waitFrame = state->scheduler->time().frameCount;
    state->waitUntilTime = state->scheduler->time().time + wait.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    state->wait = WaitKind::RealSeconds;
    state->waitFrame = state->scheduler->time().frameCount;
    state->waitUntilTime = state->scheduler->time().unscaledTime + wait.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
    state->wait = WaitKind::Condition;
    state->waitFrame = state->scheduler->time().frameCount;
    state->condition = std::move(wait.condition);
    state->conditionNegated = false;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile wait) {
    state->wait = WaitKind::Condition;
    state->waitFrame = state->scheduler->time().frameCount;
    state->condition = std::move(wait.condition);
    state->conditionNegated = true;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    if (!other.IsRunning()) {
        return {true};
    }
    state->wait = WaitKind::RoutineEnd;
    state->awaited = other.state();
    return {false};
}

// Launch runs the nested body straight away, so one that never suspends has already ended here and
// the outer body goes on without a pause. Otherwise the child is kept in nested too, which is how
// Finish and Stop reach it.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    if (!nested.valid()) {
        return {true};
    }
    RoutineScheduler& scheduler = *state->scheduler;
    auto child = scheduler.Launch(state->owner.Get(), nested.Release());
    if (child->finished) {
        return {true};
    }
    state->nested = child;
    state->wait = WaitKind::RoutineEnd;
    state->awaited = child;
    return {false};
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    return RoutineHandle(Launch(owner, routine.Release()));
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component* owner, Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->scheduler = this;
    state->owner = owner;
    state->hasOwner = owner != nullptr;
    state->bodyObject = handle.promise().bodyObject;
    // Must be set before Resume, because the await_transform functions reach the scheduler and the
    // wait fields through this pointer.
    handle.promise().state = state.get();
    _routines.push_back(state);
    if (owner != nullptr) {
        auto& owned = owner->_routines;
        // Drop the records of ended routines so the list stays short.
        owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& r) { return r->finished; }),
                    owned.end());
        owned.push_back(state);
    }
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState* previous = _current;
    // Resumes can nest when a body starts another routine, so the previous one is put back
    // afterwards.
    _current = state.get();
    state->running = true;
    state->handle.resume();
    state->running = false;
    _current = previous;
    if (state->stopRequested || state->handle.done()) {
        Finish(*state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) {
        return;
    }
    // Set before the frame is destroyed: destructors of the body's locals may call back into Stop,
    // which then returns at once.
    state.finished = true;
    ++_finishedCount;
    std::shared_ptr<RoutineState> nested = std::move(state.nested);
    state.awaited.reset();
    state.condition = nullptr;
    if (state.handle) {
        auto handle = std::exchange(state.handle, {});
        handle.destroy();
    }
    if (nested != nullptr) {
        Stop(nested);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state == nullptr || state->finished) {
        return;
    }
    // While the body is executing, its frame cannot be destroyed under it; Resume sees this flag
    // once control comes back and calls Finish.
    state->stopRequested = true;
    // A routine that stops itself (or an ancestor) is torn down when it suspends.
    if (state->running) {
        if (state->nested != nullptr) {
            Stop(state->nested);
        }
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll() {
    // A copy, because destroying frames runs destructors that may start routines and so change
    // _routines.
    auto all = _routines;
    for (auto& state : all) {
        Stop(state);
    }
}

bool RoutineScheduler::IsDue(RoutineState& state) const {
    const Time& t = *_time;
    switch (state.wait) {
    case WaitKind::NextFrame:
        return t.frameCount > state.waitFrame;
    case WaitKind::ScaledSeconds:
        // With the wait due at 12.0, a time of 11.9999995 passes thanks to the slack, while 11.99
        // does not.
        return t.frameCount > state.waitFrame && t.time + kTimeSlack >= state.waitUntilTime;
    case WaitKind::RealSeconds:
        return t.frameCount > state.waitFrame && t.unscaledTime + kTimeSlack >= state.waitUntilTime;
    case WaitKind::Condition:
        // WaitWhile sets conditionNegated, so a condition that is still true compares equal and
        // the wait goes on. The frame test comes first and keeps the condition from being called
        // in the starting frame.
        return t.frameCount > state.waitFrame && (state.condition() != state.conditionNegated);
    case WaitKind::RoutineEnd:
        // There is no frame test here, so a waiter placed after the awaited routine in the list
        // can resume in the same pass. A nested routine is stored after its parent, which
        // therefore goes on in the next pass.
        return state.awaited == nullptr || state.awaited->finished;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Fixed at the start: routines launched during the pass have already run their first step and
    // wait for the next one.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copy: resuming may start routines and grow the list.
        std::shared_ptr<RoutineState> state = _routines[i];
        if (state->finished) {
            continue;
        }
        // hasOwner separates a routine started without an owner, which may go on, from one whose
        // owner is gone.
        if ((state->hasOwner && !state->owner) || state->bodyObject.IsExpired()) {
            Finish(*state);
            continue;
        }
        if (!IsDue(*state)) {
            continue;
        }
        // Cleared before resuming, since the body may set up its next wait in the same fields.
        state->awaited.reset();
        state->nested.reset();
        state->condition = nullptr;
        Resume(state);
    }
    // Ended entries are removed only after the loop, so its indices stay valid.
    if (_finishedCount > 0) {
        _routines.erase(
            std::remove_if(_routines.begin(), _routines.end(), [](const auto& r) { return r->finished; }),
            _routines.end());
        _finishedCount = 0;
    }
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    // Ended routines can remain in the list until the next pass, so its size would count too many.
    for (const auto& r : _routines) {
        n += r->finished ? 0 : 1;
    }
    return n;
}

} // namespace engine
