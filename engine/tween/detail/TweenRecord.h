#pragma once

// Internal state of tweens and sequences, shared by the manager and the handles. Game code
// uses Tween.h, Tweens.h and TweenManager.h instead.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace engine::detail {

enum class TweenKind : std::uint8_t {
    Position,      // world position
    LocalPosition, // position relative to the parent
    Jump,          // world position plus parabolic hops
    Rotation,      // world rotation, shortest way
    LocalRotation, // rotation relative to the parent, shortest way
    Face,          // world rotation that turns forward towards a point
    Scale,         // local scale
    Value,         // any value through a getter and a setter
    Call,          // no value: waits, then runs its action (delayed calls)
    Sequence,      // a timeline of other tweens and callbacks
};

inline constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

struct SequenceEntry {
    double at = 0; // seconds from the start of the timeline
    std::uint32_t child = kNoIndex;
    std::function<void()> callback; // set when the entry is a callback, not a tween
};

struct SequenceData {
    // Sorted by `at`; entries at the same time keep the order they were added in.
    std::vector<SequenceEntry> entries;
    double duration = 0;
    double lastAppendAt = 0; // where Join places the next tween
    bool locked = false;     // the timeline started playing: no more changes
};

// A completion, step or kill callback, optionally on behalf of an owner: once the owner is
// destroyed the callback is skipped and dropped, while the tween itself plays on.
struct TweenCallback {
    std::function<void()> call;
    Ref<Object> owner;
};

struct TweenRecord {
    // --- slot
    std::uint32_t generation = 1;
    bool inUse = false;

    // --- what is animated, and what it lives with
    TweenKind kind = TweenKind::Call;
    TweenValueType valueType = TweenValueType::None;
    Ref<Object> target; // the animated object (a GameObject for the transform kinds)
    Ref<Object> owner;  // KillWith
    bool hasTarget = false;
    bool hasOwner = false;
    std::int64_t id = 0;
    bool hasId = false;
    std::uint32_t parent = kNoIndex; // the sequence that drives this tween

    // --- values
    glm::vec4 endArgument{0}; // as given: an end value, an offset (relative) or a point (Face)
    glm::vec4 startOverride{0};
    glm::vec4 start{0}; // resolved when the tween starts
    glm::vec4 end{0};
    glm::vec3 up{0, 1, 0}; // Face
    float jumpPower = 0;
    int jumpCount = 1;
    std::unique_ptr<ValueAccess> access; // Value
    std::function<void()> action;        // Call

    // --- timing
    double duration = 0;
    double delay = 0;
    double delayElapsed = 0;
    double elapsed = 0; // playing time since the delay ended, loops included
    int loops = 1;      // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;

    // --- state
    bool relative = false;
    bool hasStartOverride = false;
    bool resolved = false;   // start and end are fixed
    bool everPlayed = false; // moved at least once since creation (or its last rewind)
    bool late = false;
    bool realTime = false;
    bool autoKill = true;
    bool paused = false;
    bool complete = false;
    bool killed = false;
    // Bumped whenever the tween is moved, so that a move can tell that a callback moved it again.
    std::uint64_t moveSerial = 0;

    // --- callbacks
    TweenCallback onComplete;
    TweenCallback onUpdate;
    TweenCallback onKill;

    std::unique_ptr<SequenceData> sequence;
};

// Differences of time below this are rounding, not time: a 1 s tween stepped 50 times by
// 0.02 s (a float) ends on the 50th step.
inline constexpr double kTimeEpsilon = 1e-5;

// Seconds of one loop.
inline double LoopSeconds(const TweenRecord& r) {
    return r.kind == TweenKind::Sequence ? r.sequence->duration : r.duration;
}

// Seconds of all loops (delay not counted); endless loops never end, except zero-length ones.
inline double TotalSeconds(const TweenRecord& r) {
    const double d = LoopSeconds(r);
    if (d <= 0) {
        return 0;
    }
    return r.loops < 0 ? std::numeric_limits<double>::infinity() : d * r.loops;
}

struct LoopPosition {
    long long loop = 0;
    double local = 0; // seconds into that loop
};

// Which loop `elapsed` falls in and how far into it. The end of a loop belongs to that loop, so
// a tween stepped exactly to its duration shows its end value, not the start of the next loop.
inline LoopPosition Split(const TweenRecord& r, double elapsed) {
    const double d = LoopSeconds(r);
    const long long lastLoop = r.loops < 0 ? std::numeric_limits<long long>::max() : r.loops - 1;
    if (d <= 0) {
        return {r.loops < 0 ? 0 : lastLoop, 0};
    }
    double q = elapsed / d;
    const double nearest = std::round(q);
    if (std::abs(q - nearest) * d < kTimeEpsilon) {
        q = nearest;
    }
    long long loop = q <= 0 ? 0 : static_cast<long long>(std::ceil(q)) - 1;
    loop = std::min(loop, lastLoop);
    return {loop, std::clamp((q - static_cast<double>(loop)) * d, 0.0, d)};
}

} // namespace engine::detail
