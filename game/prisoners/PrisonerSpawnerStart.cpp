/*
 * Finds the PrisonerSpawner on its own object and starts its release routine; without one, nothing
 * happens.
 */
#include "game/prisoners/PrisonerSpawnerStart.h"

#include "engine/core/GameObject.h"
#include "game/prisoners/PrisonerSpawner.h"

namespace prison {

void PrisonerSpawnerStart::OnBeforeFirstFrame() {
    if (PrisonerSpawner* spawner = gameObject().GetComponent<PrisonerSpawner>()) {
        spawner->StartSpawning();
    }
}

} // namespace prison
