/*
 * Recomputes a line's points from the positions of two objects; if the line or an end is missing,
 * nothing is changed.
 */
#include "sandbox/components/ChainLink.h"

#include "engine/render/LineRenderer.h"

namespace sandbox {

void ChainLink::Hang() {
    auto* line = gameObject().GetComponent<engine::LineRenderer>();
    const engine::GameObject* from = _from.Get();
    const engine::GameObject* to = _to.Get();
    if (line == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    const glm::vec3 a = from->transform().position();
    const glm::vec3 b = to->transform().position();
    _scratch.resize(static_cast<std::size_t>(_points));
    for (int i = 0; i < _points; ++i) {
        // Runs from 0 to 1 with both ends included; the constructor's minimum of two points keeps
        // the divisor above zero. With a sag of 0.8, f = 0.25 hangs 0.8 * 4 * 0.25 * 0.75 = 0.6
        // lower.
        const float f = static_cast<float>(i) / static_cast<float>(_points - 1);
        // A parabola through both ends: 4 f (1 - f) peaks at 1 in the middle.
        _scratch[static_cast<std::size_t>(i)] =
            glm::mix(a, b, f) - glm::vec3(0, _sag * 4.0f * f * (1.0f - f), 0);
    }
    line->SetSpace(engine::CoordinateSpace::World);
    line->SetPositions(_scratch);
}

} // namespace sandbox
