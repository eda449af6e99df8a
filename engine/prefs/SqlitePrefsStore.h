#pragma once

#include "engine/prefs/PrefsStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file, prefs.sqlite in the data directory. Each Set is one autocommit
// upsert in WAL mode with synchronous=NORMAL: a write that returned survives the process being
// killed (not a power cut). Nothing is cached or deferred. Create it through Open.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // `PRAGMA application_id` of a Warden store ("WRDN") and its schema version (`user_version`).
    static constexpr std::int32_t kApplicationId = 0x5752444E;
    static constexpr int kSchemaVersion = 1;

    // Opens `dataDir`/prefs.sqlite, creating the directory and an empty store as needed. A file
    // that is unreadable or not a Warden store is renamed to prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
    // (plus -N if taken) with one warning, and a new store starts. When no file can be used
    // (unwritable directory, locked or read-only file) logs an error and returns a
    // MemoryPrefsStore, so the game runs on without saving. Never null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The file this store reads and writes.
    const std::filesystem::path& FilePath() const { return _file; }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    void Write(std::string_view key, const PrefsValue& value) override;
    std::optional<PrefsValue> Read(std::string_view key) const override;

private:
    SqlitePrefsStore(std::filesystem::path file, sqlite3* db);
    // Opens and checks `file`; on failure says why and whether the file is not a Warden store
    // (then it may be moved aside) rather than unavailable for now (then it is left alone).
    static std::unique_ptr<SqlitePrefsStore> TryOpen(const std::filesystem::path& file, std::string& problem,
                                                     bool& isNotAStore);
    bool PrepareStatements(std::string& problem);
    // Logs a failed operation once per kind of failure, so a full disk does not flood the log.
    void ReportFailure(const char* action, std::string_view key, int code) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    mutable std::set<std::pair<std::string, int>> _reportedFailures;
    mutable bool _reportedBadRow = false;
};

} // namespace engine
