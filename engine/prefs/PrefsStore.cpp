/*
 * Puts typed getters and setters over the two calls a backend supplies, Write and Read. Setters
 * wrap the value in the variant whose alternative records its type; getters unwrap it or fall back
 * to the default. Backends also report write outcomes here, which become one event per change of
 * state.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {
namespace {

// Types are matched, not converted: after SetInt with 3, GetFloat on that key returns its default.
template <typename T> T ReadAs(const std::optional<PrefsValue>& stored, T defaultValue) {
    if (stored.has_value()) {
        if (const T* value = std::get_if<T>(&*stored)) {
            return *value;
        }
    }
    return defaultValue;
}

} // namespace

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Write(key, PrefsValue{value});
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return ReadAs<int>(Read(key), defaultValue);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so no backend could give it back; keep the old value instead.
    if (std::isnan(value)) {
        Log::Warning("prefs: refused to store NaN under '" + std::string(key) +
                     "'; the key keeps its previous value");
        return false;
    }
    return Write(key, PrefsValue{value});
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(Read(key), defaultValue);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, PrefsValue{std::string(value)});
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadAs<std::string>(Read(key), std::string(defaultValue));
}

void PrefsStore::NoteWriteOutcome(bool succeeded) {
    // The flag already matches this outcome, so repeated failures or successes raise nothing.
    if (_writesFailing == !succeeded) {
        return;
    }
    // Set before the event is raised, so a listener that calls writesFailing() sees the new state.
    _writesFailing = !succeeded;
    writeFailureChanged.Raise(_writesFailing);
}

} // namespace engine
