#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/zones/InteractableZone.h"

namespace prison {

// Throws the standing player's items away one by one, top first, every 0.5 seconds: each jumps
// into the bin and is destroyed when it lands.
class TrashBin : public InteractableZone {
public:
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

private:
    engine::Routine ThrowRoutine(engine::Ref<Player> player);

    engine::RoutineHandle _routine;
};

} // namespace prison
