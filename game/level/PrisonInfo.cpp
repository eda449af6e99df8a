/*
 * Starts the level, ticks it each frame and answers queries about its cells and need zones. The
 * cell queries build on one another, from active cells to those with room to the first of these,
 * and nothing is cached, so each call reflects cells bought or filled since the last one.
 */
#include "game/level/PrisonInfo.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/cells/Cell.h"
#include "game/presentation/Feedback.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/zones/BuyingZone.h"

namespace prison {

void PrisonInfo::OnCreate() {
    for (const engine::Ref<BuyingZone>& zone : _buyingZones) {
        if (BuyingZone* z = zone.Get()) {
            z->Buy();
        }
    }
    PlaySound("CrowdTalking");
    PlaySound("BackgroundMusic");
    // The brain is looked up just this once. If there is no main camera yet, OnFrame skips the
    // brain but still raises its event.
    if (engine::Camera* camera = engine::Camera::Main(engine())) {
        _cameraBrain = camera->gameObject().GetComponent<engine::CameraBrain>();
    }
}

void PrisonInfo::OnFrame() {
    if (engine::CameraBrain* brain = _cameraBrain.Get()) {
        brain->ManualUpdate(time().deltaTime);
    }
    OnUpdateEvent.Raise();
}

std::vector<Cell*> PrisonInfo::ActiveCells() const {
    std::vector<Cell*> active;
    for (const engine::Ref<Cell>& ref : _cells) {
        Cell* cell = ref.Get();
        // Drops empty references, and also cells that are switched off through an inactive parent.
        if (cell != nullptr && cell->gameObject().activeInHierarchy()) {
            active.push_back(cell);
        }
    }
    return active;
}

std::vector<Cell*> PrisonInfo::AwailableCell() const {
    std::vector<Cell*> available;
    for (Cell* cell : ActiveCells()) {
        if (cell->IsAvailable()) {
            available.push_back(cell);
        }
    }
    return available;
}

bool PrisonInfo::HasAvailableCell() const {
    return GetAwailableCell() != nullptr;
}

Cell* PrisonInfo::GetAwailableCell() const {
    const std::vector<Cell*> available = AwailableCell();
    return available.empty() ? nullptr : available.front();
}

PrisonerInteractZone* PrisonInfo::GetRandomInteractZone() const {
    if (_prisonerInteractZone.empty()) {
        return nullptr;
    }
    // Relies on the integer Range leaving out its upper bound: three zones give Range(0, 3) and
    // indices 0 to 2.
    const int index = engine().random().Range(0, static_cast<int>(_prisonerInteractZone.size()));
    return _prisonerInteractZone[static_cast<std::size_t>(index)].Get();
}

} // namespace prison
