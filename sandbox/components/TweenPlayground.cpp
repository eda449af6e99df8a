/*
 * Builds endless tweens from where the props stand at creation, skipping a prop that is missing.
 * The crate gets a sequence of steps whose callback counts finished loops; the others get a single
 * looping tween each.
 */
#include "sandbox/components/TweenPlayground.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace sandbox {

void TweenPlayground::OnCreate() {
    using engine::Ease;
    using engine::LoopType;
    namespace tweens = engine::tweens;

    if (engine::GameObject* ball = _ball.Get()) {
        engine::Transform& t = ball->transform();
        // A loop count of -1 never ends, and Yoyo plays every second loop backwards.
        tweens::MoveLocal(t, t.localPosition() + glm::vec3(0, 1.6f, 0), 0.45f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    if (engine::GameObject* top = _top.Get()) {
        engine::Transform& t = top->transform();
        // Incremental starts each loop where the last one ended, so four loops of 0.5 s make a
        // full turn in 2 s.
        tweens::RotateLocal(t, t.localRotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                            0.5f)
            .SetEase(Ease::InOutBack)
            .SetLoops(-1, LoopType::Incremental);
    }
    if (engine::GameObject* pillar = _pillar.Get()) {
        engine::Transform& t = pillar->transform();
        tweens::Scale(t, t.localScale() * glm::vec3(1.25f, 1.6f, 1.25f), 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    if (engine::GameObject* crate = _crate.Get()) {
        engine::Transform& t = crate->transform();
        // Position and size are stored before the sequence moves anything, because its later steps
        // return to them.
        const glm::vec3 home = t.localPosition();
        const glm::vec3 size = t.localScale();
        const glm::vec3 away = home + glm::vec3(0, 0, 2.2f);
        // Append waits for the steps before it, while Join runs beside the last one: the half turn
        // goes with the hop, the turn back with the slide home. The callback captures this, so
        // KillWith ties the sequence to the component's life.
        tweens::NewSequence(engine())
            .Append(tweens::MoveLocal(t, away, 0.4f).SetEase(Ease::InOutQuad))
            .Append(tweens::Jump(t, away, 0.8f, 1, 0.45f))
            .Join(tweens::RotateLocal(t, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), 0.45f))
            .Append(tweens::Scale(t, size * glm::vec3(1.3f, 0.7f, 1.3f), 0.12f))
            .Append(tweens::Scale(t, size, 0.25f).SetEase(Ease::OutBack))
            .AppendInterval(0.1f)
            .Append(tweens::MoveLocal(t, home, 0.4f).SetEase(Ease::InOutQuad))
            .Join(tweens::RotateLocal(t, glm::quat(1, 0, 0, 0), 0.4f))
            .AppendCallback([this] { ++_sequenceLoops; })
            .SetLoops(-1)
            .KillWith(this);
    }
}

} // namespace sandbox
