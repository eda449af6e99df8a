/*
 * Keeps keys sorted by time and interpolates between the two around the requested time, linearly
 * or by a cubic as the earlier key's shape says.
 */
#include "engine/tween/KeyframeCurve.h"

#include <algorithm>

namespace engine {

KeyframeCurve::KeyframeCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

void KeyframeCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    _keys.insert(at, key);
}

// Needs at least one key. With keys (0, 0), (0.7, 1.2), (1, 1) the middle slope is (1 - 0) / (1 -
// 0) = 1. Neighbours at the same time give 0 instead of a division by zero.
float KeyframeCurve::Tangent(std::size_t i) const {
    const std::size_t last = _keys.size() - 1;
    const Keyframe& before = _keys[i > 0 ? i - 1 : i];
    const Keyframe& after = _keys[i < last ? i + 1 : i];
    const float span = after.time - before.time;
    return span > 0 ? (after.value - before.value) / span : 0.0f;
}

float KeyframeCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The end checks above leave a key on both sides, with a.time <= time < b.time, so span is
    // above zero.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(next - _keys.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe& a = _keys[i0];
    const Keyframe& b = _keys[i1];
    const float span = b.time - a.time;
    const float u = (time - a.time) / span;
    if (a.shape == KeyShape::Linear) {
        return a.value + (b.value - a.value) * u;
    }
    // Cubic Hermite with tangents scaled to this segment.
    const float m0 = Tangent(i0) * span;
    // For the keys (0, 0), (0.7, 1.2), (1, 1) at time 0.35, u is 0.5, m0 is 1.2 and m1 is 0.7,
    // giving 0.15 + 0.6 - 0.0875 = 0.6625.
    const float m1 = Tangent(i1) * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * m1;
}

} // namespace engine
