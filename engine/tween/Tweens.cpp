/*
 * Turns requests made on a transform, an engine or an owner into calls on that engine's
 * TweenManager and passes back the handle it makes. Most transform shortcuts pack their end value
 * into a vec4 and go through one helper; Jump and Face have manager calls of their own. No tween
 * state is kept here, so settings chained on a returned handle act on records the manager owns.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace detail {

TweenManager& TweensOf(Engine& engine) {
    return engine.System<TweenManager>();
}

// A null object fails both casts and gives null, the same answer as an object of another type, so
// callers have to test the result.
Engine* EngineOf(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        return &gameObject->engine();
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return &component->engine();
    }
    return nullptr;
}

} // namespace detail

namespace tweens {
namespace {

using Kind = TweenManager::TransformTween;

Tween TransformTween(Kind kind, Transform& transform, const glm::vec4& end, float seconds) {
    GameObject& object = transform.gameObject();
    return detail::TweensOf(object.engine()).CreateTransformTween(kind, object, end, seconds);
}

} // namespace

Tween Move(Transform& transform, const glm::vec3& end, float seconds) {
    return TransformTween(Kind::Position, transform, glm::vec4(end, 0), seconds);
}

Tween MoveLocal(Transform& transform, const glm::vec3& end, float seconds) {
    return TransformTween(Kind::LocalPosition, transform, glm::vec4(end, 0), seconds);
}

Tween Jump(Transform& transform, const glm::vec3& end, float jumpPower, int jumps, float seconds) {
    GameObject& object = transform.gameObject();
    return detail::TweensOf(object.engine()).CreateJump(object, end, jumpPower, jumps, seconds);
}

Tween Rotate(Transform& transform, const glm::quat& end, float seconds) {
    return TransformTween(Kind::Rotation, transform, detail::Pack(end), seconds);
}

Tween RotateLocal(Transform& transform, const glm::quat& end, float seconds) {
    return TransformTween(Kind::LocalRotation, transform, detail::Pack(end), seconds);
}

Tween Face(Transform& transform, const glm::vec3& point, float seconds, const glm::vec3& up) {
    GameObject& object = transform.gameObject();
    // The argument order changes here: the manager takes `up` before `seconds`.
    return detail::TweensOf(object.engine()).CreateFace(object, point, up, seconds);
}

Tween Scale(Transform& transform, const glm::vec3& end, float seconds) {
    return TransformTween(Kind::Scale, transform, glm::vec4(end, 0), seconds);
}

Tween Scale(Transform& transform, float end, float seconds) {
    // Building the vec3 picks the other overload; 2 becomes (2, 2, 2). Passing the float on would
    // call this function again without end.
    return Scale(transform, glm::vec3(end), seconds);
}

Tween DelayedCall(Engine& engine, float seconds, std::function<void()> action, bool realTime) {
    WARDEN_FAIL_IF(!action, Warning, Tweens, "DelayedCall was given no action; none was made", {});
    Tween call = detail::TweensOf(engine).CreateCall(seconds, std::move(action));
    call.SetRealTime(realTime);
    return call;
}

Tween DelayedCall(const Ref<Object>& owner, float seconds, std::function<void()> action, bool realTime) {
    // A null result covers both an owner that is gone and one that is neither a GameObject nor a
    // Component.
    Engine* engine = detail::EngineOf(owner.Get());
    if (engine == nullptr) {
        Log::Error("Tweens: DelayedCall needs a live GameObject or Component as its owner; none was made");
        return {};
    }
    Tween call = DelayedCall(*engine, seconds, std::move(action), realTime);
    // The engine form knows nothing of the owner, so the tie is made here, before the caller gets
    // the handle.
    call.KillWith(owner);
    return call;
}

Sequence NewSequence(Engine& engine) {
    return detail::TweensOf(engine).CreateSequence();
}

} // namespace tweens
} // namespace engine
