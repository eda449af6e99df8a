#pragma once

#include "app/haptics/VibroType.h"

#include <string>

namespace prison {

// Requests sound effect `id` with the auto-stop-singleton flag (a second request of the same id
// stops the first). Requests never change game state.
void PlaySound(const std::string& id);
// Requests a haptic pulse.
void Vibrate(Marlin::VibroType type);

} // namespace prison
