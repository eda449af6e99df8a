#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class TweenManager;

// What a tween does when a loop ends and another begins.
enum class LoopType {
    Restart,     // jump back to the start value and play again
    Yoyo,        // play backwards on every second loop (loop 2 returns to the start)
    Incremental, // each loop continues from where the last ended, adding end - start again
};

// Values a generic tween can animate.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

namespace detail {

struct TweenRecord;

// Shared by a manager and every handle to it; cleared when the manager goes, so handles that
// outlive the engine read as inactive instead of dangling.
struct TweenLink {
    TweenManager* manager = nullptr;
};

enum class TweenValueType : std::uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };
enum class CallbackSlot : std::uint8_t { Complete, Update, Kill };

template <TweenValue T> constexpr TweenValueType ValueTypeOf() {
    if constexpr (std::is_same_v<T, float>) {
        return TweenValueType::Float;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return TweenValueType::Vec2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return TweenValueType::Vec3;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return TweenValueType::Vec4;
    } else {
        return TweenValueType::Quat;
    }
}

// Every value travels as a vec4 inside the manager (a quaternion as x, y, z, w).
template <TweenValue T> glm::vec4 Pack(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return glm::vec4(v, 0, 0, 0);
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return glm::vec4(v, 0, 0);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return glm::vec4(v, 0);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return v;
    } else {
        return glm::vec4(v.x, v.y, v.z, v.w);
    }
}

template <TweenValue T> T Unpack(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return glm::vec2(v);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return glm::vec3(v);
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return v;
    } else {
        return glm::quat(v.w, v.x, v.y, v.z);
    }
}

// Reads and writes the animated value of a generic tween.
struct ValueAccess {
    virtual ~ValueAccess() = default;
    virtual glm::vec4 Get() const = 0;
    virtual void Set(const glm::vec4& value) = 0;
};

template <TweenValue T> struct TypedAccess final : ValueAccess {
    TypedAccess(std::function<T()> g, std::function<void(T)> s)
        : getter(std::move(g)), setter(std::move(s)) {}
    glm::vec4 Get() const override { return Pack(getter()); }
    void Set(const glm::vec4& value) override { setter(Unpack<T>(value)); }
    std::function<T()> getter;
    std::function<void(T)> setter;
};

// Keeps a parameter out of template argument deduction.
template <class T> struct Identity { using type = T; };
template <class T> using NoDeduce = typename Identity<T>::type;

} // namespace detail

// A reference to a tween or sequence owned by the TweenManager. Cheap to copy; stays safe after
// the tween ended, was killed or the engine went away: it then reads as inactive and every call
// does nothing. A default-constructed handle is inactive.
class TweenRef {
public:
    TweenRef() = default;

    // Not killed yet (a finished tween with auto-kill on is killed; one whose target died is too).
    bool IsActive() const;
    // Active, past its delay, not paused and not complete. In a sequence: the sequence is
    // playing and has reached this tween.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsPaused() const;
    // Seconds played in the current loop (delay not counted), and the length of one loop.
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;

    // Stops the tween for good. With `complete`, it first jumps to its end value and runs its
    // completion callback; the kill callback runs either way. Tweens inside a sequence can be
    // killed (the sequence skips them) but not completed.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless loop ends with its current loop) and runs the completion
    // callback; killed afterwards when auto-kill is on.
    void Complete() const;
    void Pause() const;
    // Resumes a paused tween.
    void Play() const;
    void TogglePause() const;

    friend bool operator==(const TweenRef& a, const TweenRef& b) {
        return a._link == b._link && a._index == b._index && a._generation == b._generation;
    }

protected:
    TweenRef(std::shared_ptr<detail::TweenLink> link, std::uint32_t index, std::uint32_t generation)
        : _link(std::move(link)), _index(index), _generation(generation) {}

    // The live record, or null when this handle is inactive.
    detail::TweenRecord* Find() const;
    TweenManager* Manager() const { return _link != nullptr ? _link->manager : nullptr; }

    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyCallback(detail::CallbackSlot slot, std::function<void()> callback,
                       const Ref<Object>& owner) const;
    void ApplyLate(bool late) const;
    void ApplyRealTime(bool realTime) const;
    void ApplyAutoKill(bool autoKill) const;
    void ApplyId(std::int64_t id) const;
    void ApplyKillWith(const Ref<Object>& owner) const;

    std::shared_ptr<detail::TweenLink> _link;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;

    friend class TweenManager;
    friend class Sequence;
};

// Settings shared by tweens and sequences; each returns the handle for chaining. Set them up
// right after creating the tween, and before placing it into a sequence (they take effect from
// its next advance).
template <class Self> class TweenSettings : public TweenRef {
public:
    using TweenRef::TweenRef;

    // Seconds to wait before the first loop (only before the first). No effect once playing.
    const Self& SetDelay(float seconds) const {
        ApplyDelay(seconds);
        return self();
    }
    // Plays `count` times (-1: forever). Inside a sequence a tween cannot loop forever.
    const Self& SetLoops(int count, LoopType type = LoopType::Restart) const {
        ApplyLoops(count, type);
        return self();
    }
    // Each callback may be given an `owner` (the component whose state it touches): once the
    // owner is destroyed the callback is skipped and dropped, while the tween plays on. Use
    // KillWith to stop the whole tween with an object instead.

    // Runs once when the tween reaches its end (each time, inside a looping sequence).
    const Self& OnComplete(std::function<void()> callback, const Ref<Object>& owner = {}) const {
        ApplyCallback(detail::CallbackSlot::Complete, std::move(callback), owner);
        return self();
    }
    // Runs after every advance that changed the value.
    const Self& OnUpdate(std::function<void()> callback, const Ref<Object>& owner = {}) const {
        ApplyCallback(detail::CallbackSlot::Update, std::move(callback), owner);
        return self();
    }
    // Runs when the tween is killed: by Kill, by auto-kill after completion, or with its sequence;
    // not when its target was destroyed (then nothing of the tween runs again).
    const Self& OnKill(std::function<void()> callback, const Ref<Object>& owner = {}) const {
        ApplyCallback(detail::CallbackSlot::Kill, std::move(callback), owner);
        return self();
    }
    // Advances after the late frame ticks (LateAnimate) instead of with the others (Animate).
    // Inside a sequence this, real time and auto-kill are the sequence's to decide.
    const Self& SetLate(bool late = true) const {
        ApplyLate(late);
        return self();
    }
    // Advances with real time, unaffected by the time scale.
    const Self& SetRealTime(bool realTime = true) const {
        ApplyRealTime(realTime);
        return self();
    }
    // On by default: a finished tween is killed. Off: it stays alive and complete until killed.
    const Self& SetAutoKill(bool autoKill) const {
        ApplyAutoKill(autoKill);
        return self();
    }
    // A number for TweenManager::KillTweensWithId.
    const Self& SetId(std::int64_t id) const {
        ApplyId(id);
        return self();
    }
    // Also kill the tween (without callbacks) when `owner` is destroyed: use it for tweens whose
    // callbacks capture a component.
    const Self& KillWith(const Ref<Object>& owner) const {
        ApplyKillWith(owner);
        return self();
    }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// A tween of one value from a start to an end over a duration.
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

    // One of the standard curves (default OutQuad).
    const Tween& SetEase(Ease ease) const;
    // A custom curve from progress 0..1 to eased progress, e.g. a KeyframeCurve. The value at
    // progress 1 is used as is, so a curve that returns to 0 makes a tween that comes back.
    const Tween& SetEase(std::function<float(float)> curve) const;
    // The end value is an offset from the start value (rotations: applied on top of the start).
    // Call before From().
    const Tween& SetRelative(bool relative = true) const;
    // Plays from the end value to the current one: the target jumps to the end value now.
    const Tween& From() const;
    // Starts from `value` instead of the target's value when the tween starts (after its delay).
    template <TweenValue V> const Tween& SetStartValue(const V& value) const {
        ApplyStartValue(detail::ValueTypeOf<V>(), detail::Pack(value));
        return *this;
    }

private:
    friend class TweenManager;
    using TweenSettings<Tween>::TweenSettings;
    void ApplyStartValue(detail::TweenValueType type, const glm::vec4& value) const;
};

// A timeline of tweens, callbacks and gaps, played as one tween. A tween placed into a
// sequence is driven by the sequence only. The timeline is fixed once the sequence starts
// playing: later additions are refused with a warning.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    const Sequence& Append(const TweenRef& tween) const;
    // At the start of the last appended (or joined) item, to run alongside it.
    const Sequence& Join(const TweenRef& tween) const;
    // At `atSeconds` from the start of the timeline.
    const Sequence& Insert(float atSeconds, const TweenRef& tween) const;
    // A gap at the end, or at the start (moving everything already placed).
    const Sequence& AppendInterval(float seconds) const;
    const Sequence& PrependInterval(float seconds) const;
    // A callback at the end of the timeline, or at a time.
    const Sequence& AppendCallback(std::function<void()> callback) const;
    const Sequence& InsertCallback(float atSeconds, std::function<void()> callback) const;

private:
    friend class TweenManager;
    using TweenSettings<Sequence>::TweenSettings;
};

} // namespace engine
