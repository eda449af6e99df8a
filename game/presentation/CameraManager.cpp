/*
 * Switches views by deactivating all view cameras and activating the chosen one, with a timed
 * focus camera beside them. Corridor calls record a side, which later cell calls read to choose
 * their camera's offset. Cell calls also store the view they replace, for SetPrevCamera. A focus
 * does not touch the current view, so nothing has to be restored when it ends.
 */
#include "game/presentation/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"

namespace prison {

namespace {
glm::vec3 MirroredX(const glm::vec3& offset) {
    return {-offset.x, offset.y, offset.z};
}

void SetObjectActive(engine::VirtualCamera* camera, bool active) {
    if (camera != nullptr) {
        camera->gameObject().SetActive(active);
    }
}
} // namespace

void CameraManager::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &CameraManager::Construct);
}

// Has to run before OnCreate, which reads the player once to aim the views; later it would leave
// them without a target.
void CameraManager::Construct(Player& player) {
    _player = &player;
}

void CameraManager::OnCreate() {
    SetObjectActive(_focusVC.Get(), false);
    _camerasMap = {
        {ECamera::Default, _defaultVC},
        {ECamera::RightSide, _rightCellVC},
        {ECamera::LeftSide, _leftCellVC},
        {ECamera::LeftCorridor, _leftCorridorVC},
        {ECamera::RightCorridor, _rightCorridorVC},
        {ECamera::LeftCellDefault, _leftCellDefaultVC},
        {ECamera::RightCellDefault, _rightCellDefaultVC},
    };
    // The scene's offsets are saved before a cell call can overwrite them. Mirroring starts from
    // these copies, so repeated visits do not flip the sign back and forth.
    if (const engine::VirtualCamera* left = _leftCellVC.Get()) {
        _leftSideCellDefaultOffset = left->followOffset().offset;
    }
    if (const engine::VirtualCamera* right = _rightCellVC.Get()) {
        _rightSideCellDefaultOffset = right->followOffset().offset;
    }
    engine::GameObject* target = _player.Get() != nullptr ? &_player->gameObject() : nullptr;
    for (auto& [name, ref] : _camerasMap) {
        if (engine::VirtualCamera* camera = ref.Get()) {
            camera->SetFollow(target);
            camera->SetLookAt(target);
        }
    }
    EnableCamera(ECamera::Default);
}

engine::VirtualCamera* CameraManager::CameraFor(ECamera camera) const {
    const auto it = _camerasMap.find(camera);
    return it != _camerasMap.end() ? it->second.Get() : nullptr;
}

bool CameraManager::isFocusing() const {
    const engine::VirtualCamera* focus = _focusVC.Get();
    return focus != nullptr && focus->gameObject().activeSelf();
}

void CameraManager::EnableCamera(ECamera camera) {
    for (auto& [name, ref] : _camerasMap) {
        // The requested camera is switched off too, so choosing the current view again turns its
        // object off and on.
        SetObjectActive(ref.Get(), false);
    }
    _currentCamera = camera;
    SetObjectActive(CameraFor(camera), true);
}

void CameraManager::SetDefaultCamera() {
    EnableCamera(ECamera::Default);
}

void CameraManager::SetRightSideCamera() {
    // Must come before EnableCamera, which overwrites the current view. Going straight from one
    // cell view to another stores the first cell's view.
    _prevCamera = _currentCamera;
    EnableCamera(ECamera::RightSide);
    if (engine::VirtualCamera* camera = _rightCellVC.Get()) {
        // Written on each entry, because an earlier visit may have left the other variant. After
        // the left corridor, a left default of (3, 5, -4) gives the right cell (-3, 5, -4).
        camera->followOffset().offset =
            _isRightSide ? _rightSideCellDefaultOffset : MirroredX(_leftSideCellDefaultOffset);
    }
}

void CameraManager::SetLeftSideCamera() {
    _prevCamera = _currentCamera;
    EnableCamera(ECamera::LeftSide);
    if (engine::VirtualCamera* camera = _leftCellVC.Get()) {
        // The flag is not inverted for this cell: true keeps the camera's own default here as
        // well.
        camera->followOffset().offset =
            _isRightSide ? _leftSideCellDefaultOffset : MirroredX(_rightSideCellDefaultOffset);
    }
}

void CameraManager::SetLeftCorridorCamera() {
    // Stays in force until the right corridor is selected, so a cell entered by way of other views
    // still uses the last corridor's side.
    _isRightSide = false;
    EnableCamera(ECamera::LeftCorridor);
}

void CameraManager::SetRightCorridorCamera() {
    _isRightSide = true;
    EnableCamera(ECamera::RightCorridor);
}

void CameraManager::SetLeftCellDefault() {
    EnableCamera(ECamera::LeftCellDefault);
}

void CameraManager::SetRightCellDefault() {
    EnableCamera(ECamera::RightCellDefault);
}

void CameraManager::SetPrevCamera() {
    EnableCamera(_prevCamera);
}

void CameraManager::FocusOnTarget(engine::GameObject& target, float duraction) {
    // The lock does not depend on the focus camera: with none set, the player still stands still
    // until EndFocus.
    if (Player* player = _player.Get()) {
        if (MovementInfo* movement = player->Movement()) {
            movement->DisableMovement();
        }
    }
    if (engine::VirtualCamera* focus = _focusVC.Get()) {
        focus->SetFollow(&target);
        focus->SetLookAt(&target);
        focus->gameObject().SetActive(true);
    }
    // A leftover timer would end the new focus early: a 3 second focus begun 2 seconds into
    // another 3 second one would last only 1 second.
    if (_focusDisableDelay.IsActive() && _focusDisableDelay.IsPlaying()) {
        _focusDisableDelay.Kill(false);
    }
    _focusDisableDelay = engine::tweens::DelayedCall(
        engine::Ref<engine::Object>(this), duraction, [this] { EndFocus(); }, true);
}

void CameraManager::EndFocus() {
    // Switched off before movement returns, so that isFocusing is already false for trigger events
    // that follow the unlock.
    SetObjectActive(_focusVC.Get(), false);
    if (Player* player = _player.Get()) {
        if (MovementInfo* movement = player->Movement()) {
            movement->EnableMovement();
        }
    }
}

} // namespace prison
