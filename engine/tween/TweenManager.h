#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GameObject;
struct Time;

namespace detail {
struct TweenRecord;
struct TweenCallback;
struct SequenceData;
enum class TweenKind : std::uint8_t;
} // namespace detail

// Owns every tween and sequence of an engine and advances them: normal ones in the Animate
// hook (after routines), late ones in LateAnimate (after the late frame ticks). Get it with
// `engine.System<TweenManager>()`; game code usually goes through the engine::tweens shortcuts.
//
// Order is deterministic: tweens advance in the order they were created. A tween created
// while the manager advances first moves in the next pass that runs (the late pass of the same
// frame for a late tween). Callbacks may start, kill or complete any tween, themselves included.
class TweenManager : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::Tweens; }
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Preallocates room for this many tweens and sequences alive at once (default 200 and 20).
    // Going past it still works: storage grows, and the first time it does one info line says so.
    // Memory already taken is kept.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _tweenCapacity; }
    int sequenceCapacity() const { return _sequenceCapacity; }

    // Tweens and sequences not killed, those inside sequences included.
    int ActiveCount() const;

    // Kill every tween that animates `object` or was told to KillWith it, sequence children too
    // (those are only killed, never completed). Returns how many were killed.
    int KillTweensOf(const Ref<Object>& object, bool complete = false);
    int KillTweensWithId(std::int64_t id, bool complete = false);
    int KillAll(bool complete = false);

    // --- building blocks of the engine::tweens shortcuts (Tweens.h)

    enum class TransformTween : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale };
    // `end` is a vec3 packed as (x, y, z, 0), or a quaternion packed as (x, y, z, w).
    Tween CreateTransformTween(TransformTween kind, GameObject& object, const glm::vec4& end, float seconds);
    Tween CreateJump(GameObject& object, const glm::vec3& end, float jumpPower, int jumps, float seconds);
    Tween CreateFace(GameObject& object, const glm::vec3& point, const glm::vec3& up, float seconds);
    // A tween of any value. With a lifetime target the tween dies with it and the getter and
    // setter are never called once it is destroyed, so they may capture it by pointer.
    template <TweenValue T>
    Tween To(const Ref<Object>& lifetimeTarget, detail::NoDeduce<std::function<T()>> getter,
             detail::NoDeduce<std::function<void(T)>> setter, const T& end, float seconds) {
        WARDEN_FAIL_IF(!getter || !setter, Error, Tweens,
                       "a value tween needs both a getter and a setter; none was made", {});
        return CreateValue(lifetimeTarget, true, detail::ValueTypeOf<T>(),
                           std::make_unique<detail::TypedAccess<T>>(std::move(getter), std::move(setter)),
                           detail::Pack(end), seconds);
    }
    // The same without a lifetime target: whatever the getter and setter capture must outlive it.
    template <TweenValue T>
    Tween To(detail::NoDeduce<std::function<T()>> getter, detail::NoDeduce<std::function<void(T)>> setter,
             const T& end, float seconds) {
        WARDEN_FAIL_IF(!getter || !setter, Error, Tweens,
                       "a value tween needs both a getter and a setter; none was made", {});
        return CreateValue(Ref<Object>(), false, detail::ValueTypeOf<T>(),
                           std::make_unique<detail::TypedAccess<T>>(std::move(getter), std::move(setter)),
                           detail::Pack(end), seconds);
    }
    // Waits `seconds`, then runs `action`.
    Tween CreateCall(float seconds, std::function<void()> action);
    Sequence CreateSequence();

    void Animate(const Time& time) override;
    void LateAnimate(const Time& time) override;

private:
    friend class TweenRef;
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;
    // Records are freed only when no pass or callback-running call is under way, so a callback
    // can never free the record that is running it.
    struct CallScope {
        explicit CallScope(TweenManager& m) : manager(m) { ++manager._depth; }
        ~CallScope() { --manager._depth; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        TweenManager& manager;
    };
    enum class Placement : std::uint8_t { Append, Join, Insert };

    struct Made {
        std::uint32_t index;
        Record& record;
    };

    Tween CreateValue(const Ref<Object>& target, bool hasTarget, detail::TweenValueType type,
                      std::unique_ptr<detail::ValueAccess> access, const glm::vec4& end, float seconds);
    Made Allocate(detail::TweenKind kind, float seconds);
    void Free(std::uint32_t index);
    void GrowChunk();
    Record& At(std::uint32_t index) const;
    // The live record a handle names, or null (killing it silently when its target died).
    Record* Find(std::uint32_t index, std::uint32_t generation);
    template <class Handle> Handle MakeHandle(std::uint32_t index) const;

    void Advance(const Time& time, bool late);
    void Step(Record& r, double dt);
    void MoveTo(Record& r, double elapsed);
    void MoveTween(Record& r, double elapsed);
    void MoveSequence(Record& r, double elapsed);
    // Moves the timeline of a sequence from `from` to `to` seconds (either way) within one loop.
    void PlayTimeline(Record& r, double from, double to, bool includeFrom);
    void MoveChild(Record& child, double localSeconds);
    void Rewind(Record& r);
    void RewindChildren(Record& r);
    void FastForwardChildren(Record& r);
    void Lock(Record& r);

    bool TargetsAlive(const Record& r) const;
    void Resolve(Record& r);
    glm::vec4 ResolveEnd(const Record& r, const glm::vec4& from) const;
    glm::vec4 Read(const Record& r) const;
    void Write(Record& r, const glm::vec4& value);
    glm::vec4 ValueAt(const Record& r, double elapsed) const;

    void KillRecord(Record& r, bool complete);
    void KillSilently(Record& r);
    void CompleteRecord(Record& r, bool allowAutoKill);
    void RunCallback(Record& r, std::function<void()> Record::*slot);
    // Skips and drops a callback whose owner is gone.
    void RunCallback(Record& r, detail::TweenCallback Record::*slot);
    int KillMatching(const std::function<bool(const Record&)>& match, bool complete, bool includeChildren);
    void Compact();

    // Handle operations.
    bool IsPlaying(const Record& r) const;
    void AddToSequence(std::uint32_t sequenceIndex, const TweenRef& item, Placement placement, double at);
    // No time: at the end of the timeline.
    void AddCallback(std::uint32_t sequenceIndex, std::optional<double> at, std::function<void()> callback);
    void AddInterval(std::uint32_t sequenceIndex, double seconds, bool atStart);

    std::shared_ptr<detail::TweenLink> _link;
    // Records live in fixed-size chunks so that growing never moves them while callbacks run.
    std::vector<std::unique_ptr<Record[]>> _chunks;
    std::vector<std::uint32_t> _free;
    // Top-level tweens and sequences in creation order; children and killed ones leave it at
    // the next compaction.
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _doomed; // scratch list of Compact
    std::vector<std::unique_ptr<detail::SequenceData>> _spareSequences;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    int _liveTweens = 0;
    int _liveSequences = 0;
    bool _grewTweens = false;
    bool _grewSequences = false;
    bool _needsCompaction = false;
    int _depth = 0;  // nesting of passes and calls that run callbacks; records are freed at 0
    int _silent = 0; // callbacks are skipped while above 0 (fast-forwarding a timeline)
};

} // namespace engine
