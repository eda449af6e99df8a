/*
 * Connects the typed key-values to the store's int, float and string slots. The base class calls
 * ReadStored and WriteStored; each asks Store() anew and copes with null. Reads then return the
 * fallback, and writes return false, which makes SetPrefsValue skip its event although the working
 * copy is already set.
 */
#include "utils/PrefsKeyValues.h"

namespace Driftwood::Utils {

int PrefsKeyValueInt::ReadStored() const {
    engine::PrefsStore* store = Store();
    // Serves twice: the store returns it for a missing key, and it is the result when there is no
    // store.
    const int fallback = _hasDefaultValue ? _defaultValue : 0;
    return store != nullptr ? store->GetInt(_keyID, fallback) : fallback;
}

bool PrefsKeyValueInt::WriteStored(const int& value) {
    engine::PrefsStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    store->SetInt(_keyID, value);
    return true;
}

bool PrefsKeyValueBool::ReadStored() const {
    engine::PrefsStore* store = Store();
    const int fallback = _hasDefaultValue && _defaultValue ? 1 : 0;
    // The default passes through the same test as a stored number, so a stored 2 reads as false.
    return (store != nullptr ? store->GetInt(_keyID, fallback) : fallback) == 1;
}

bool PrefsKeyValueBool::WriteStored(const bool& value) {
    engine::PrefsStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    store->SetInt(_keyID, value ? 1 : 0);
    return true;
}

float PrefsKeyValueFloat::ReadStored() const {
    engine::PrefsStore* store = Store();
    const float fallback = _hasDefaultValue ? _defaultValue : 0.0f;
    return store != nullptr ? store->GetFloat(_keyID, fallback) : fallback;
}

bool PrefsKeyValueFloat::WriteStored(const float& value) {
    engine::PrefsStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    store->SetFloat(_keyID, value);
    return true;
}

std::string PrefsKeyValueString::ReadStored() const {
    engine::PrefsStore* store = Store();
    const std::string fallback = _hasDefaultValue ? _defaultValue : std::string();
    return store != nullptr ? store->GetString(_keyID, fallback) : fallback;
}

bool PrefsKeyValueString::WriteStored(const std::string& value) {
    engine::PrefsStore* store = Store();
    if (store == nullptr) {
        return false;
    }
    store->SetString(_keyID, value);
    return true;
}

bool PrefsKeyValueString::HasValue() const {
    engine::PrefsStore* store = Store();
    // False without a store too; a configured default does not count as a value.
    return store != nullptr && store->HasKey(_keyID);
}

// Raises no event. Later reads give the fallback, but SaveTempValue can write a held working copy
// back under the key.
void PrefsKeyValueString::DeleteValue() {
    if (engine::PrefsStore* store = Store()) {
        store->DeleteKey(_keyID);
    }
}

} // namespace Driftwood::Utils
