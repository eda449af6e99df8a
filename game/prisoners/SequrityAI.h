#pragma once
#include "engine/core/Object.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/AIMovement.h"

namespace engine::di {
class Container;
}

namespace prison {

class PrisonInfo;
class SequrityAnimatorController;

// A security escort: trails its prisoner from the entrance to the reception, walks to the cell
// door when the prisoner is handed to a cell, and leaves through the exit once the prisoner is in
// bed. Escorts are never reused.
class SequrityAI : public AIMovement {
public:
    void Construct(PrisonInfo& prisonInfo);
    void InjectDependencies(engine::di::Container& container) override;

    // Walks to the registry's exit point and destroys its own object there.
    void MoveToExit();

    SequrityAnimatorController* animatorController() const { return _animatorController.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<SequrityAnimatorController> _animatorController;
    engine::Ref<PrisonInfo> _prisonInfo;
};

} // namespace prison
