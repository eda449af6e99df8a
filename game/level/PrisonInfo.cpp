#include "game/level/PrisonInfo.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/presentation/Feedback.h"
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

} // namespace prison
