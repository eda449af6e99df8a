/*
 * Passes conversions on to the current client and logs its absence once, at set-up.
 */
#include "app/json/JsonManager.h"

#include "app/core/MarlinSettings.h"

namespace Marlin {

void JsonManager::SetUp() {
    const JsonSettings& settings = MarlinSettings::Instance().json;
    // Disabled settings or a null client leave the component's own client in place.
    if (settings.enabled && settings.client != nullptr) {
        _client = settings.client;
    }
    if (_client == nullptr) {
        engine::Log::Error("JSON client wasn't assigned!");
    }
}

std::optional<std::string> JsonManager::SerializeValue(const JsonSource& obj) {
    return _client != nullptr ? _client->SerializeValue(obj) : std::nullopt;
}

bool JsonManager::DeserializeValue(std::string_view json, JsonTarget& into) {
    // Without a client this returns false with no log line and leaves the target untouched.
    return _client != nullptr && _client->DeserializeValue(json, into);
}

} // namespace Marlin
