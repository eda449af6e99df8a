/*
 * Keeps the haptics switch in step between the preferences, the client and listeners, and forwards
 * pulses to the client.
 */
#include "app/haptics/VibroManager.h"

#include "app/core/MarlinSettings.h"
#include "engine/prefs/PrefsStore.h"

namespace Marlin {

void VibroManager::SetUp() {
    const VibroManagerSettings& settings = MarlinSettings::Instance().vibro;
    if (settings.enabled && settings.client != nullptr) {
        _vibroClient = settings.client;
        _vibroClient->Init();
    }
    // Comes after Init, so the client is prepared before it receives the switch. Any stored value
    // but 1 means off: 2 is written back as 0.
    SetEnabled(engine().prefs().GetInt(EnabledKey, 1) == 1);
}

void VibroManager::SetEnabled(bool enabled) {
    _enabled = enabled;
    engine().prefs().SetInt(EnabledKey, enabled ? 1 : 0);
    if (_vibroClient != nullptr) {
        _vibroClient->SetEnabled(enabled);
    }
    IVibroManager::OnEnabled.Raise(enabled);
}

void VibroManager::Call(VibroType vibroType) {
    if (_vibroClient != nullptr) {
        _vibroClient->Call(vibroType);
    }
}

} // namespace Marlin
