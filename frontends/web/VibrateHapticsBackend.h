#pragma once

#include "engine/platform/HapticsBackend.h"

namespace frontend {

// Haptics through the browser's vibration API: each preset is one pulse as long as the rumble
// pattern of the desktop. Browsers without navigator.vibrate (most desktops, some phones) play
// nothing; that is said once.
class VibrateHapticsBackend final : public engine::HapticsBackend {
public:
    void Initialize() override;
    void PlayPreset(engine::HapticPreset preset) override;

private:
    bool _initialized = false;
    bool _available = false;
};

} // namespace frontend
