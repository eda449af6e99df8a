/*
 * Keeps preferences in a sorted map for the life of the object. The transparent comparator lets
 * lookups take a string_view without building a string.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
}

void MemoryPrefsStore::DeleteAll() {
    _values.clear();
}

// Cannot report a failure, so it leaves NoteWriteOutcome alone and writesFailing() stays false for
// this store.
bool MemoryPrefsStore::Write(std::string_view key, const PrefsValue& value) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    return true;
}

std::optional<PrefsValue> MemoryPrefsStore::Read(std::string_view key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace engine
