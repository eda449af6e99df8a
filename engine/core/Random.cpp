/*
 * Turns a 64-bit seed into a repeatable stream of numbers, ranges, points and rotations. Seed
 * fills the four state words, NextBits advances them, and the other draws are built on it. Since
 * they share one state, adding or reordering draws changes every later result for that seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63, because a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

// SplitMix advances the local seed on each pass, so the four words differ and even seed 0 avoids
// the all-zero state, from which xoshiro never leaves.
void Random::Seed(std::uint64_t seed) {
    for (auto& s : _state) {
        s = SplitMix(seed);
    }
}

// xoshiro256**
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the distance between two ints can exceed an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

// Keeps the top 24 bits, as many as a float holds exactly. Dividing by 16777215 makes both ends
// reachable: 0 gives 0 and 16777215 gives 1.
float Random::Value() {
    return static_cast<float>(static_cast<double>(NextBits() >> 40) / double((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

// Dividing by a tiny length would magnify rounding error, or divide by zero at the centre, so such
// points are redrawn.
glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        if (len > 1e-4f) {
            return p / len;
        }
    }
}

glm::quat Random::RotationUniform() {
    // Shoemake's method: uniform over the rotation group.
    float u1 = Value();
    float u2 = Value() * 6.2831853f;
    float u3 = Value() * 6.2831853f;
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

} // namespace engine
