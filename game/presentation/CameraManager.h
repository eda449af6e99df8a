#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/presentation/ECamera.h"

#include <glm/glm.hpp>
#include <map>

namespace engine {
class GameObject;
}

namespace prison {

class Player;
class CameraSideTrigger;

// The camera rig: keeps exactly one of seven named view cameras active (each follows and looks at
// the player; the camera brain blends to whichever is active), and points a separate focus camera
// at an object for a while with the player's movement locked.
class CameraManager : public engine::Component {
public:
    // Set in the scene: the seven views and the focus camera (not a view).
    engine::Ref<engine::VirtualCamera> _defaultVC;
    engine::Ref<engine::VirtualCamera> _rightCellVC;
    engine::Ref<engine::VirtualCamera> _leftCellVC;
    engine::Ref<engine::VirtualCamera> _leftCorridorVC;
    engine::Ref<engine::VirtualCamera> _rightCorridorVC;
    engine::Ref<engine::VirtualCamera> _leftCellDefaultVC;
    engine::Ref<engine::VirtualCamera> _rightCellDefaultVC;
    engine::Ref<engine::VirtualCamera> _focusVC;

    void Construct(Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    // Activates Default; the view before the last cell view is kept.
    void SetDefaultCamera();
    // Remember the current view, activate the cell view and give it the side's offset: its own
    // default after the right corridor, else the other side's default with x negated.
    void SetLeftSideCamera();
    void SetRightSideCamera();
    void SetLeftCorridorCamera();
    void SetRightCorridorCamera();
    // Shows `target` through the focus camera for `duraction` seconds of real time, with the
    // player's movement locked until then. A focus before the last one ended retargets the camera
    // and restarts the wait.
    void FocusOnTarget(engine::GameObject& target, float duraction);

    ECamera currentCamera() const { return _currentCamera; }
    ECamera prevCamera() const { return _prevCamera; }
    bool isRightSide() const { return _isRightSide; }
    // The view camera that stands for `camera` (null before creation or when not set).
    engine::VirtualCamera* CameraFor(ECamera camera) const;
    // True from FocusOnTarget until its end fires (the focus camera is active).
    bool isFocusing() const;

protected:
    void OnCreate() override;

private:
    friend class CameraSideTrigger;
    void SetLeftCellDefault();
    void SetRightCellDefault();
    void SetPrevCamera();
    void EnableCamera(ECamera camera);
    void EndFocus();

    engine::Ref<Player> _player;
    engine::Tween _focusDisableDelay;
    std::map<ECamera, engine::Ref<engine::VirtualCamera>> _camerasMap;
    ECamera _currentCamera = ECamera::Default;
    ECamera _prevCamera = ECamera::Default;
    glm::vec3 _leftSideCellDefaultOffset{0.0f};
    glm::vec3 _rightSideCellDefaultOffset{0.0f};
    bool _isRightSide = false;
};

} // namespace prison
