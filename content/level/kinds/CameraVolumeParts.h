#pragma once

#include "game/level/LevelJson.h"
#include "game/presentation/ECamera.h"

#include <optional>
#include <string>

namespace prison {
class CameraSideTrigger;
class SeparateTrigger;
} // namespace prison

namespace content {

// The view named by the field `key` ("RightSide"); a fault for an unknown name. None when the
// field is missing and not `required`.
std::optional<prison::ECamera> ReadCameraView(const prison::LevelJson& json, const std::string& key,
                                              bool required);

// Makes `volume` a camera volume selecting `view`: it then reports the player only.
prison::CameraSideTrigger& AddCameraSideTrigger(prison::SeparateTrigger& volume, prison::ECamera view,
                                                bool disable = false);

} // namespace content
