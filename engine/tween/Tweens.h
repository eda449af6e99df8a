#pragma once

// Shortcuts that start tweens. Each returns a handle to configure with chained settings:
//
//     tweens::Move(door.transform(), openPosition, 0.6f).SetEase(Ease::InOutSine).OnComplete(...);
//
// Transform tweens die with the object they move. Values are read when a tween starts (after
// its delay), so tweens queued one after another chain naturally.
//
// Other modules add their own shortcuts on top of To(): pass the object that owns the value as
// the lifetime target, and capture it by pointer in the getter and setter. That is safe: once the
// target is destroyed the tween is killed and neither is called again.
//
//     Tween FadeLabel(Label& label, float opacity, float seconds) {
//         Label* l = &label;
//         return tweens::To<float>(label, [l] { return l->opacity(); },
//                                  [l](float v) { l->SetOpacity(v); }, opacity, seconds);
//     }

#include "engine/core/FailIf.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Engine;

namespace detail {
TweenManager& TweensOf(Engine& engine);
// The engine of a GameObject or Component, else null.
Engine* EngineOf(Object* object);
} // namespace detail

namespace tweens {

// World position.
Tween Move(Transform& transform, const glm::vec3& end, float seconds);
// Position relative to the parent.
Tween MoveLocal(Transform& transform, const glm::vec3& end, float seconds);
// World position along `jumps` parabolic hops of height `jumpPower` (world +Y), landing on `end`
// at `seconds`. The ease shapes the ground track; the hops keep an even rhythm.
Tween Jump(Transform& transform, const glm::vec3& end, float jumpPower, int jumps, float seconds);
// World rotation, the shortest way round.
Tween Rotate(Transform& transform, const glm::quat& end, float seconds);
// Rotation relative to the parent, the shortest way round.
Tween RotateLocal(Transform& transform, const glm::quat& end, float seconds);
// Turns so that forward (+Z) points at `point` (world), keeping `up` as close as it can. The
// facing rotation is computed when the tween starts.
Tween Face(Transform& transform, const glm::vec3& point, float seconds,
           const glm::vec3& up = glm::vec3(0, 1, 0));
// Local scale; the float form scales all three axes alike.
Tween Scale(Transform& transform, const glm::vec3& end, float seconds);
Tween Scale(Transform& transform, float end, float seconds);

// Any float, vec2, vec3, vec4 or quat (slerped) through a getter and a setter, killed with
// `lifetimeTarget`. The engine is found from the target, which must be a GameObject or a
// Component; use the Engine& form for anything else.
template <TweenValue T>
Tween To(const Ref<Object>& lifetimeTarget, detail::NoDeduce<std::function<T()>> getter,
         detail::NoDeduce<std::function<void(T)>> setter, const T& end, float seconds) {
    Engine* engine = detail::EngineOf(lifetimeTarget.Get());
    WARDEN_FAIL_IF(engine == nullptr, Error, Tweens,
                   "To needs a live GameObject or Component as its target to find the engine; "
                   "none was made",
                   {});
    return detail::TweensOf(*engine).To<T>(lifetimeTarget, std::move(getter), std::move(setter), end,
                                           seconds);
}
template <TweenValue T>
Tween To(Engine& engine, const Ref<Object>& lifetimeTarget, detail::NoDeduce<std::function<T()>> getter,
         detail::NoDeduce<std::function<void(T)>> setter, const T& end, float seconds) {
    return detail::TweensOf(engine).To<T>(lifetimeTarget, std::move(getter), std::move(setter), end, seconds);
}
// Without a lifetime target: what the getter and setter capture must outlive the tween.
template <TweenValue T>
Tween To(Engine& engine, detail::NoDeduce<std::function<T()>> getter,
         detail::NoDeduce<std::function<void(T)>> setter, const T& end, float seconds) {
    return detail::TweensOf(engine).To<T>(std::move(getter), std::move(setter), end, seconds);
}

// Runs `action` after `seconds` of scaled time (of real time with `realTime`). A tween with no
// target: Kill cancels it, Complete runs the action at once. When the action captures a
// component, use the form with an owner below.
Tween DelayedCall(Engine& engine, float seconds, std::function<void()> action, bool realTime = false);
// The same on behalf of `owner` (a live GameObject or Component, whose engine runs it): once the
// owner is destroyed the call is dropped without running.
Tween DelayedCall(const Ref<Object>& owner, float seconds, std::function<void()> action,
                  bool realTime = false);

// An empty sequence, to fill with Append, Join, Insert and the rest.
Sequence NewSequence(Engine& engine);

} // namespace tweens
} // namespace engine
