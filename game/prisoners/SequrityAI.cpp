/*
 * Adds the final walk to the exit to the movement inherited from AIMovement, using the exit point
 * of the injected PrisonInfo. Without that registry, MoveToExit leaves the escort where it is.
 */
#include "game/prisoners/SequrityAI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/SequrityAnimatorController.h"

namespace prison {

void SequrityAI::Construct(PrisonInfo& prisonInfo) {
    _prisonInfo = &prisonInfo;
}

void SequrityAI::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &SequrityAI::Construct);
}

void SequrityAI::OnCreate() {
    AIMovement::OnCreate();
    _animatorController = gameObject().GetComponent<SequrityAnimatorController>();
}

void SequrityAI::MoveToExit() {
    const PrisonInfo* info = _prisonInfo.Get();
    if (info == nullptr) {
        return;
    }
    // The callback keeps a Ref rather than a plain pointer, so an escort destroyed on its way is
    // not destroyed a second time.
    engine::Ref<engine::GameObject> self(&gameObject());
    MoveTo(
        info->ExitPoint,
        [self] {
            if (engine::GameObject* object = self.Get()) {
                object->engine().Destroy(*object);
            }
        },
        0.0f);
}

} // namespace prison
