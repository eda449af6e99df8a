/*
 * Features one camera by priority, and a routine moves the choice on after each hold.
 */
#include "sandbox/components/CameraCycler.h"

namespace sandbox {
namespace {
constexpr int kBackgroundPriority = 10;
constexpr int kFeaturedPriority = 20;
} // namespace

void CameraCycler::OnEnabled() {
    StopAllRoutines();
    // Cycle takes a remainder by the list's size, so an empty list must not start it.
    if (_cameras.empty()) {
        return;
    }
    Feature(_current);
    StartRoutine(Cycle());
}

void CameraCycler::Feature(std::size_t index) {
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        if (engine::VirtualCamera* camera = _cameras[i].Get()) {
            camera->SetPriority(i == index ? kFeaturedPriority : kBackgroundPriority);
        }
    }
    _current = index;
}

engine::Routine CameraCycler::Cycle() {
    for (;;) {
        co_await engine::WaitForSeconds{_hold};
        // With three cameras, index 2 is followed by (2 + 1) % 3 = 0.
        Feature((_current + 1) % _cameras.size());
        ++_handovers;
    }
}

} // namespace sandbox
