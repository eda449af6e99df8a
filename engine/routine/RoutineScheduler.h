#pragma once

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

struct Time;

// Runs every started routine; resumed once per frame after the frame ticks.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once to its first wait; owner may be null (engine-owned routine).
    RoutineHandle Start(Component* owner, Routine routine);
    // Ends the routine at once; its remaining code never runs. Safe from inside the routine.
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll();
    // Resumes every routine whose wait is over (those started during this call wait a frame).
    void ResumeDue();

    std::size_t runningCount() const;
    const Time& time() const { return *_time; }

private:
    friend struct Routine::promise_type;
    std::shared_ptr<RoutineState> Launch(Component* owner, Routine::Handle handle);
    void Resume(const std::shared_ptr<RoutineState>& state);
    bool IsDue(RoutineState& state) const;
    void Finish(RoutineState& state);

    const Time* _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    RoutineState* _current = nullptr;
    std::size_t _finishedCount = 0;
};

} // namespace engine
