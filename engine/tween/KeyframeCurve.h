#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// How the curve runs from a key to the next one.
enum class KeyShape {
    Linear, // a straight line
    Smooth, // a cubic through the neighbouring keys (Catmull-Rom tangents), so the slope has no kinks
};

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyShape shape = KeyShape::Smooth;
};

// A curve drawn through keys, usable as a custom tween ease:
//     tween.SetEase(KeyframeCurve{{0, 0}, {0.7f, 1.2f}, {1, 1}});
// Before the first key and after the last the curve holds their values. No keys reads as 0.
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    KeyframeCurve(std::initializer_list<Keyframe> keys);

    // Keeps the keys sorted by time; a key at the time of an existing one goes after it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }

    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

private:
    // Slope at key i from its neighbours (one-sided at the ends).
    float Tangent(std::size_t i) const;

    std::vector<Keyframe> _keys;
};

} // namespace engine
