/*
 * Translates pulse kinds into presets and hands them to one backend shared by all clients, while
 * the enabled and debug switches belong to each client. The backend is prepared by Init or by the
 * first enabled Call, whichever comes first.
 */
#include "app/haptics/HapticsVibroClient.h"

#include "engine/core/Log.h"

namespace Marlin {
namespace {

std::shared_ptr<HapticsBackend> g_backend;
// The installed backend once it has been initialised; a newly installed one is not.
bool g_backendInitialized = false;

// Several clients may come through here, and the flag keeps the shared backend from being
// initialised again. With no backend the flag stays false, so one installed later is still
// prepared.
void InitializeBackend() {
    if (g_backend != nullptr && !g_backendInitialized) {
        g_backend->Initialize();
        g_backendInitialized = true;
    }
}

} // namespace

void HapticsVibroClient::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    // Reinstalling the current backend keeps its initialised state; switching from A to B and back
    // makes A initialise again.
    if (backend != g_backend) {
        g_backend = std::move(backend);
        g_backendInitialized = false;
    }
}

HapticsBackend* HapticsVibroClient::Backend() {
    return g_backend.get();
}

std::optional<HapticPreset> HapticsVibroClient::PresetFor(VibroType vibroType) {
    switch (vibroType) {
    case VibroType::ImpactSoft:
        return HapticPreset::SoftImpact;
    case VibroType::ImpactLight:
        return HapticPreset::LightImpact;
    case VibroType::ImpactMedium:
        return HapticPreset::MediumImpact;
    case VibroType::ImpactHeavy:
        return HapticPreset::HeavyImpact;
    case VibroType::ImpactRigid:
        return HapticPreset::RigidImpact;
    case VibroType::NotificationSuccess:
        return HapticPreset::Success;
    case VibroType::NotificationWarning:
        return HapticPreset::Warning;
    case VibroType::NotificationError:
        return HapticPreset::Failure;
    case VibroType::Selection:
        return HapticPreset::Selection;
    }
    // Reached by a value without an enumerator, such as a cast 9: Call then plays nothing, yet
    // debug mode logs it as '9'.
    return std::nullopt;
}

void HapticsVibroClient::Init() {
    InitializeBackend();
    engine::Log::Info("Marlin -> Vibration -> HapticsVibroClient -> Haptic initialized.");
}

void HapticsVibroClient::Call(VibroType vibroType) {
    if (_enabled) {
        if (auto preset = PresetFor(vibroType); preset && g_backend != nullptr) {
            InitializeBackend();
            g_backend->PlayPreset(*preset);
        }
    }
    // Depends on the switch alone, so "Haptic feedback" is logged even when no backend is
    // installed.
    if (_debugMode) {
        engine::Log::Info(std::string("Marlin -> Vibration -> HapticsVibroClient -> ") +
                          (_enabled ? "Haptic feedback '" : "Haptic disabled '") + ToString(vibroType) + "'");
    }
}

} // namespace Marlin
