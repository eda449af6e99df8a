#pragma once

#include "game/level/LevelKinds.h"

namespace content {

// "cameraVolume": a box that switches the camera rig's view as the player walks in and out.
prison::LevelKind CameraVolumeKind();

} // namespace content
