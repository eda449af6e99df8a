#pragma once

#include "app/audio/IAudioSettingsLayer.h"

namespace Marlin {

// The owner of the global settings layer, which every stream multiplies in.
class IAudioSettingsManager : public IAudioSettingsContainer {};

} // namespace Marlin
