/*
 * Turns a VibroType into a preset and plays it on the running engine's haptics backend. Call
 * passes three gates in turn: the client's switch, a known preset and an available backend.
 * Failing one of them skips the pulse without an error.
 */
#include "app/haptics/HapticsVibroClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Marlin {
namespace {

// The running engine's haptics backend (initialised on first use); null when there is none.
engine::HapticsBackend* Backend() {
    // Looked up afresh on each call and not cached, so no pointer here can outlive the engine.
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->haptics() : nullptr;
}

} // namespace

std::optional<engine::HapticPreset> HapticsVibroClient::PresetFor(VibroType vibroType) {
    switch (vibroType) {
    case VibroType::ImpactSoft:
        return engine::HapticPreset::SoftImpact;
    case VibroType::ImpactLight:
        return engine::HapticPreset::LightImpact;
    case VibroType::ImpactMedium:
        return engine::HapticPreset::MediumImpact;
    case VibroType::ImpactHeavy:
        return engine::HapticPreset::HeavyImpact;
    case VibroType::ImpactRigid:
        return engine::HapticPreset::RigidImpact;
    case VibroType::NotificationSuccess:
        return engine::HapticPreset::Success;
    case VibroType::NotificationWarning:
        return engine::HapticPreset::Warning;
    case VibroType::NotificationError:
        return engine::HapticPreset::Failure;
    case VibroType::Selection:
        return engine::HapticPreset::Selection;
    }
    // Reached only by a value outside the enumeration, such as 9; Call then plays nothing.
    return std::nullopt;
}

void HapticsVibroClient::Init() {
    // Called only for its effect: the backend starts now instead of at the first pulse.
    Backend();
    engine::Log::Info("Marlin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
}

void HapticsVibroClient::Call(VibroType vibroType) {
    if (_enabled) {
        if (auto preset = PresetFor(vibroType)) {
            if (engine::HapticsBackend* backend = Backend()) {
                backend->PlayPreset(*preset);
            }
        }
    }
    // Independent of the gates above, so "Haptic feedback" says the switch was on, not that a
    // device played.
    if (_debugMode) {
        engine::Log::Info(std::string("Marlin -> Vibration -> HapticsVibroClient -> ") +
                          (_enabled ? "Haptic feedback '" : "Haptic disabled '") + ToString(vibroType) + "'");
    }
}

} // namespace Marlin
