/*
 * Keeps the whole preferences document in memory and mirrors it to one localStorage item. Open
 * picks what the game gets: a store filled from the saved text, an empty one, or a memory-only one
 * when the browser's storage cannot be used. Lookups are answered from memory alone. DeleteKey,
 * DeleteAll and Write change the document first, then call Save, and put the earlier document back
 * when that fails, so memory does not run ahead of what was stored.
 */
#include "frontends/web/LocalStoragePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <cstdlib>
#include <ctime>
#include <emscripten/emscripten.h>

namespace {

// 1 when localStorage can be read and written, else 0.
EM_JS(int, warden_storage_available, (), {
    try {
        // Tries a real write and removal, because localStorage can exist and still throw on
        // setItem. The probe has its own key, so saved preferences are not touched.
        var probe = "warden.probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// The item under `key` as a malloc'ed UTF-8 string, or null when there is none.
EM_JS(char*, warden_storage_get, (const char* key), {
    var value = null;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (value == null) {
        return 0;
    }
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// 0: stored; 1: the storage is full; 2: another failure.
EM_JS(int, warden_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        // Browsers report a full storage under different names or numeric codes, so a match on one
        // of them is enough. A thrown null or undefined leaves `full` falsy and ends as 2.
        var full = e && (e.name == "QuotaExceededError" || e.name == "NS_ERROR_DOM_QUOTA_REACHED" ||
                         e.code == 22 || e.code == 1014);
        if (!full) {
            console.error("localStorage: " + e);
        }
        return full ? 1 : 2;
    }
});

// Copies the item into a string and frees the malloc'ed buffer, so callers own nothing. An absent
// item and a stored empty string both return ""; only `found` tells them apart.
std::string StorageGet(const std::string& key, bool& found) {
    char* text = warden_storage_get(key.c_str());
    found = text != nullptr;
    std::string value = text != nullptr ? text : "";
    std::free(text);
    return value;
}

// Finds an unused key for a copy, stamped with the UTC time to the second. When that name is taken
// the count starts at 2: "<key>.corrupt-<stamp>", then "<key>.corrupt-<stamp>-2", then "-3", so an
// earlier copy is not overwritten.
std::string AsideKey(const std::string& key) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = key + ".corrupt-" + stamp;
    std::string aside = base;
    for (int n = 2;; ++n) {
        bool taken = false;
        StorageGet(aside, taken);
        if (!taken) {
            return aside;
        }
        aside = base + "-" + std::to_string(n);
    }
}

} // namespace

namespace frontend {

std::unique_ptr<engine::PrefsStore> LocalStoragePrefsStore::Open(const std::string& storageKey) {
    if (warden_storage_available() == 0) {
        engine::Log::Error("prefs: the browser's localStorage cannot be used; keeping preferences in memory "
                           "only, progress will not be saved");
        return std::make_unique<engine::MemoryPrefsStore>();
    }
    bool found = false;
    const std::string text = StorageGet(storageKey, found);
    if (!found) {
        // Nothing stored yet: the store starts empty and the item first appears with the first
        // change. The constructor is private, which rules out make_unique here.
        return std::unique_ptr<engine::PrefsStore>(new LocalStoragePrefsStore(storageKey, {}));
    }
    engine::PrefsDocumentParse parsed = engine::ParsePrefsDocument(text);
    if (parsed.ok) {
        return std::unique_ptr<engine::PrefsStore>(
            new LocalStoragePrefsStore(storageKey, std::move(parsed.document)));
    }
    // Set aside before anything overwrites it: a person may still recover it.
    const std::string aside = AsideKey(storageKey);
    // Without a copy, the text under storageKey is the only one left, so the memory store is
    // returned and that item stays as it is.
    if (warden_storage_set(aside.c_str(), text.c_str()) != 0) {
        engine::Log::Error("prefs: localStorage '" + storageKey + "' is not a usable Warden store (" +
                           parsed.problem +
                           ") and cannot be copied aside (storage full?); keeping "
                           "preferences in memory only, progress will not be saved");
        return std::make_unique<engine::MemoryPrefsStore>();
    }
    engine::Log::Warning("prefs: localStorage '" + storageKey + "' is not a usable Warden store (" +
                         parsed.problem + "); kept it as '" + aside + "' and started a new store");
    auto store = std::unique_ptr<LocalStoragePrefsStore>(new LocalStoragePrefsStore(storageKey, {}));
    // Replaces the unusable text right away; otherwise the next start would find it again and set
    // aside another copy. The empty key makes a failure read "could not start in localStorage".
    store->Save("", "start");
    return store;
}

LocalStoragePrefsStore::LocalStoragePrefsStore(std::string storageKey, engine::PrefsDocument document)
    : _storageKey(std::move(storageKey)), _document(std::move(document)) {
}

// A damaged value counts as absent here, in line with Read, which returns nothing for it.
bool LocalStoragePrefsStore::HasKey(std::string_view key) const {
    return _document.values.find(key) != _document.values.end();
}

void LocalStoragePrefsStore::DeleteKey(std::string_view key) {
    // An unknown key returns early and costs no storage write. Damaged entries are looked up too,
    // so a key that HasKey denies can still be deleted.
    if (_document.values.find(key) == _document.values.end() &&
        _document.damaged.find(key) == _document.damaged.end()) {
        return;
    }
    // A full copy, since the erases below keep working on the rest of the document.
    engine::PrefsDocument before = _document;
    if (auto value = _document.values.find(key); value != _document.values.end()) {
        _document.values.erase(value);
    }
    if (auto damaged = _document.damaged.find(key); damaged != _document.damaged.end()) {
        _document.damaged.erase(damaged);
    }
    if (!Save(key, "delete")) {
        _document = std::move(before);
    }
}

void LocalStoragePrefsStore::DeleteAll() {
    // Moved rather than copied, because nothing of the old document is kept; the assignment below
    // then gives the moved-from member a definite empty state.
    engine::PrefsDocument before = std::move(_document);
    _document = {};
    if (!Save("", "delete everything")) {
        _document = std::move(before);
    }
}

bool LocalStoragePrefsStore::Write(std::string_view key, const engine::PrefsValue& value) {
    engine::PrefsDocument before = _document;
    // A new value replaces the damaged one, so the key must leave `damaged` or it would be listed
    // in both maps.
    if (auto damaged = _document.damaged.find(key); damaged != _document.damaged.end()) {
        _document.damaged.erase(damaged);
    }
    _document.values.insert_or_assign(std::string(key), value);
    if (!Save(key, "save")) {
        _document = std::move(before);
        return false;
    }
    return true;
}

std::optional<engine::PrefsValue> LocalStoragePrefsStore::Read(std::string_view key) const {
    if (auto found = _document.values.find(key); found != _document.values.end()) {
        return found->second;
    }
    // Warns once per key for the life of the store, as a key read on every access would otherwise
    // flood the log. The set is mutable because Read is const.
    if (_document.damaged.find(key) != _document.damaged.end() &&
        _reportedDamaged.find(key) == _reportedDamaged.end()) {
        _reportedDamaged.emplace(key);
        engine::Log::Warning("prefs: the value of '" + std::string(key) + "' in localStorage '" +
                             _storageKey + "' does not match its type; reading the default");
    }
    return std::nullopt;
}

bool LocalStoragePrefsStore::Save(std::string_view key, const char* action) {
    const std::string text = _document.Write();
    const int status = warden_storage_set(_storageKey.c_str(), text.c_str());
    const bool succeeded = status == 0;
    // writesFailing() is asked before NoteWriteOutcome records this attempt, so the log compares
    // the new result with the earlier state and speaks only when it changes.
    if (!succeeded && !writesFailing()) {
        // With key "coins" and action "save" the message begins "could not save 'coins'"; with an
        // empty key the action stands alone.
        const std::string what =
            key.empty() ? std::string(action) : std::string(action) + " '" + std::string(key) + "'";
        engine::Log::Error("prefs: could not " + what + " in localStorage '" + _storageKey + "': " +
                           (status == 1 ? "the browser's storage is full" : "the browser refused the write") +
                           "; progress is not being saved, every later write tries again");
    } else if (succeeded && writesFailing()) {
        engine::Log::Info("prefs: saving to localStorage '" + _storageKey + "' works again");
    }
    NoteWriteOutcome(succeeded);
    return succeeded;
}

} // namespace frontend
