#pragma once

#include "app/haptics/HapticsBackend.h"

namespace frontend {

// Haptics through the browser's vibration API: each preset is one pulse as long as the rumble
// pattern of the desktop. Browsers without navigator.vibrate (most desktops, some phones) play
// nothing; that is said once.
class VibrateHapticsBackend final : public Marlin::HapticsBackend {
public:
    void Initialize() override;
    void PlayPreset(Marlin::HapticPreset preset) override;

private:
    bool _initialized = false;
    bool _available = false;
};

} // namespace frontend
