#pragma once

#include "engine/prefs/PrefsDocument.h"
#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <set>
#include <string>

namespace frontend {

// Preferences in the browser's localStorage: one PrefsDocument under one key ("warden.prefs"),
// held in memory for reading (the game reads some keys on every access) and written back whole at
// every change, synchronously, so a reload finds everything that was set. Create it through Open.
class LocalStoragePrefsStore final : public engine::PrefsStore {
public:
    static constexpr const char* kStorageKey = "warden.prefs";

    // Reads the stored document. One that cannot be read at all (not JSON, not a Warden document)
    // is kept under "warden.prefs.corrupt-<date>-<time>" with one warning, and a fresh store
    // starts. Without localStorage (blocked, or not a browser) logs an error and returns a
    // MemoryPrefsStore, so the game runs on without saving. Never null.
    static std::unique_ptr<engine::PrefsStore> Open(const std::string& storageKey = kStorageKey);

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    bool Write(std::string_view key, const engine::PrefsValue& value) override;
    std::optional<engine::PrefsValue> Read(std::string_view key) const override;

private:
    LocalStoragePrefsStore(std::string storageKey, engine::PrefsDocument document);
    // Writes the document; false when the browser refused (storage full, storage gone), which is
    // logged when writes start failing. The caller then puts back what the key held before.
    bool Save(std::string_view key, const char* action);

    std::string _storageKey;
    engine::PrefsDocument _document;
    mutable std::set<std::string, std::less<>> _reportedDamaged;
};

} // namespace frontend
