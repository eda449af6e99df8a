/*
 * Turns presence within a ground radius into a 0 to 1 progress value, updated from frame time and
 * then copied to the ring image. Losing the watched object counts as leaving.
 */
#include "sandbox/components/ZoneProgress.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace sandbox {

void ZoneProgress::OnCreate() {
    if (engine::Image* ring = _ring.Get()) {
        ring->SetType(engine::ImageType::Filled);
        ring->SetFillMethod(engine::FillMethod::Radial360);
        ring->SetFillAmount(0.0f);
    }
}

void ZoneProgress::OnFrame() {
    const engine::GameObject* watched = _watched.Get();
    if (watched != nullptr) {
        const glm::vec3 gap = watched->transform().position() - transform().position();
        // Height is ignored: a gap of (0.9, 5, 1.2) measures 1.5.
        _occupied = glm::length(glm::vec2(gap.x, gap.z)) <= _def.radius;
    } else {
        _occupied = false;
    }
    const float dt = time().deltaTime;
    if (_occupied) {
        _progress += dt / _def.fillSeconds;
        if (_progress >= 1.0f) {
            // Progress and the count are updated before the event, so listeners read the new
            // state. Any excess over 1 is dropped.
            _progress = 0.0f;
            ++_completions;
            completed.Raise();
        }
    } else {
        _progress = std::max(0.0f, _progress - dt / _def.drainSeconds);
    }
    if (engine::Image* ring = _ring.Get()) {
        ring->SetFillAmount(_progress);
    }
}

} // namespace sandbox
