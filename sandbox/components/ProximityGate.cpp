/*
 * Guard loops through waiting, raising, waiting and lowering. It awaits Slide for each move, so
 * nearness is not checked again until the barrier has reached its height.
 */
#include "sandbox/components/ProximityGate.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace sandbox {
namespace {
constexpr float kSlideMetresPerSecond = 3.0f;
}

void ProximityGate::OnCreate() {
    // Taken at creation, not on enable, so a gate enabled again while half raised still knows its
    // closed height.
    _restHeight = transform().localPosition().y;
}

void ProximityGate::OnEnabled() {
    StopAllRoutines();
    StartRoutine(Guard());
}

bool ProximityGate::WatchedIsNear() const {
    // A watched object that is gone counts as far away, so a raised gate comes down.
    const engine::GameObject* watched = _watched.Get();
    if (watched == nullptr) {
        return false;
    }
    const glm::vec3 gap = watched->transform().position() - transform().position();
    return glm::length(glm::vec2(gap.x, gap.z)) <= _radius;
}

engine::Routine ProximityGate::Guard() {
    for (;;) {
        co_await engine::WaitUntil{[this] {
            return WatchedIsNear();
        }};
        ++_openings;
        // Stays true from the start of the rise until the barrier is fully down.
        _open = true;
        co_await Slide(_restHeight + _lift);
        co_await engine::WaitWhile{[this] {
            return WatchedIsNear();
        }};
        co_await Slide(_restHeight);
        _open = false;
    }
}

engine::Routine ProximityGate::Slide(float height) {
    engine::Transform& t = transform();
    for (;;) {
        glm::vec3 p = t.localPosition();
        const float step = kSlideMetresPerSecond * time().deltaTime;
        // The clamp lands exactly on the height, which the equality test below needs to end the
        // loop.
        p.y = p.y < height ? std::min(height, p.y + step) : std::max(height, p.y - step);
        t.SetLocalPosition(p);
        if (p.y == height) {
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

} // namespace sandbox
