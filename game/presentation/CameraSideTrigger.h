#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/presentation/ECamera.h"
#include "game/zones/SeparateTrigger.h"

namespace engine {
class Collider;
}

namespace prison {

class CameraManager;

// A volume that switches the camera rig's view as the player walks in and out. Entering selects
// the volume's view (cell volumes remember the view they replaced); leaving a cell volume brings
// that view back, leaving any other volume selects Default. Its volume should report only the
// player: the way out of a cell does not ask who left.
//
// A focus locks the player's movement, which switches its collider off: it leaves every volume
// and enters them again when the focus ends, in no particular order. The player has not walked
// anywhere, so a volume ignores a way out during a focus and the way back in that follows it.
class CameraSideTrigger : public engine::Component {
public:
    engine::Ref<SeparateTrigger> _separateTrigger;
    ECamera _cameraSide = ECamera::Default;
    // A disabled volume does nothing.
    bool _disable = false;

    void Construct(CameraManager& cameraManager);
    void InjectDependencies(engine::di::Container& container) override;

    // True while the player is inside this cell volume.
    bool isCell() const { return _isCell; }

protected:
    void OnCreate() override;

private:
    void TriggerEnter(engine::Collider& other);
    void TriggerExit(engine::Collider& other);

    engine::Ref<CameraManager> _cameraManager;
    bool _isCell = false;
    // Left during a focus: the next way in is the player's collider coming back.
    bool _leftDuringFocus = false;
};

} // namespace prison
