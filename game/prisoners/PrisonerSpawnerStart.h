#pragma once
#include "engine/core/Component.h"

namespace prison {

// Starts the prisoner spawner on the same object before the first frame: the start the tutorial
// gives it, for a level that has no tutorial to give it.
class PrisonerSpawnerStart : public engine::Component {
protected:
    void OnBeforeFirstFrame() override;
};

} // namespace prison
