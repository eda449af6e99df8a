#include "engine/prefs/PrefsStore.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {
namespace {

template <typename T> T ReadAs(const std::optional<PrefsValue>& stored, T defaultValue) {
    if (stored.has_value()) {
        if (const T* value = std::get_if<T>(&*stored)) {
            return *value;
        }
    }
    return defaultValue;
}

} // namespace

void PrefsStore::SetInt(std::string_view key, int value) {
    Write(key, PrefsValue{value});
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return ReadAs<int>(Read(key), defaultValue);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so no backend could give it back; keep the old value instead.
    WARDEN_FAIL_IF(std::isnan(value), Warning, Prefs,
                   "refused to store NaN under '" + std::string(key) + "'; the key keeps its previous value");
    Write(key, PrefsValue{value});
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(Read(key), defaultValue);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefsValue{std::string(value)});
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadAs<std::string>(Read(key), std::string(defaultValue));
}

} // namespace engine
