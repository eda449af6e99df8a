/*
 * Keeps one haptics switch in step across the preferences store, the client and the OnEnabled
 * listeners.
 */
#include "app/haptics/VibroManager.h"

#include "app/core/MarlinSettings.h"
#include "app/saving/SavedValue.h"

namespace Marlin {

void VibroManager::SetUp() {
    const VibroManagerSettings& settings = MarlinSettings::Instance().vibro;
    if (settings.enabled && settings.client != nullptr) {
        _vibroClient = settings.client;
        _vibroClient->Init();
    }
    // Must follow the client assignment, or the client would miss the restored switch. Listeners
    // already attached are notified here too.
    SetEnabled(SavedBool(engine(), EnabledKey, "", true).Get());
}

void VibroManager::SetEnabled(bool enabled) {
    _enabled = enabled;
    SavedBool(engine(), EnabledKey, "", true).Set(enabled);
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
