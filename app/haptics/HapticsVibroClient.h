#pragma once

#include "app/haptics/VibroClient.h"
#include "engine/platform/HapticsBackend.h"

#include <memory>
#include <optional>

namespace Marlin {

// Plays each VibroType as a preset pattern through the haptics backend the front end installed
// in the running engine (Engine::haptics). With none installed nothing plays and nothing is
// reported, so the game runs the same on machines without a haptics device.
class HapticsVibroClient : public VibroClient {
public:
    explicit HapticsVibroClient(bool debugMode = false) : _debugMode(debugMode) {}

    // The preset a pulse kind plays; none for a value outside the enumeration.
    static std::optional<engine::HapticPreset> PresetFor(VibroType vibroType);

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    // Initialises the backend, then logs "Marlin -> Vibration -> HapticsVibroClient -> Haptic
    // initialized.".
    void Init() override;
    // While enabled plays the type's preset. In debug mode every call also logs the type's name,
    // as "Haptic feedback '<name>'" or, while disabled, "Haptic disabled '<name>'".
    void Call(VibroType vibroType) override;

    bool DebugMode() const { return _debugMode; }
    void SetDebugMode(bool debugMode) { _debugMode = debugMode; }

private:
    bool _enabled = true;
    bool _debugMode = false;
};

} // namespace Marlin
