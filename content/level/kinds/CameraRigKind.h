#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "cameraRig": the camera rig with its seven views and the focus camera.
prison::LevelKind CameraRigKind();

} // namespace content
