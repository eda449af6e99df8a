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
namespace prefs_detail {
struct StoreFileCheck;
}

// Preferences in one SQLite file, prefs.sqlite in the data directory. Each Set is one autocommit
// upsert in WAL mode with synchronous=NORMAL: a write that returned true survives the process
// being killed (not a power cut). Nothing is cached or deferred. The log is checkpointed every
// kCheckpointEveryWrites writes and emptied when the store closes. A failed write (full disk) logs once,
// returns false and raises writeFailureChanged; the next write tries again, and the first one
// that succeeds logs the recovery. Create it through Open.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // `PRAGMA application_id` of a Warden store ("WRDN") and its schema version (`user_version`).
    static constexpr std::int32_t kApplicationId = 0x5752444E;
    static constexpr int kSchemaVersion = 1;
    // A passive checkpoint after this many writes keeps the log short, so that a log lost to
    // damage takes few changes with it. SQLite's own (1,000 pages) comes about four times later;
    // each costs two fsyncs, about 1-3 microseconds of CPU a write spread out.
    static constexpr int kCheckpointEveryWrites = 256;

    // Opens `dataDir`/prefs.sqlite, creating the directory and an empty store as needed. Only a
    // file that is itself at fault (not an SQLite database, damaged, another program's, an
    // unknown schema or a newer SQLite format) is renamed to prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
    // (plus -N if taken) with one warning, and a new store starts. A -wal log that does not
    // match its store (bad header, another page size, or changes beside a missing or empty
    // store) is renamed to prefs.sqlite-wal.corrupt-... with one warning that the latest changes
    // may be lost, and the store opens without it. A zero-byte store starts anew with a warning.
    // Any other failure (a file SQLite cannot open, no file descriptors, an unwritable directory,
    // a locked or read-only file, a link to nothing) leaves every file as it is, logs one error
    // and returns a MemoryPrefsStore, so the game runs on without saving. Never null.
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
    bool Write(std::string_view key, const PrefsValue& value) override;
    std::optional<PrefsValue> Read(std::string_view key) const override;

private:
    SqlitePrefsStore(std::filesystem::path file, sqlite3* db);
    // Opens and checks `file`; on failure says why and whether the file is not a Warden store
    // (then it may be moved aside) rather than unavailable for now (then it is left alone).
    static std::unique_ptr<SqlitePrefsStore> TryOpen(const std::filesystem::path& file,
                                                     const prefs_detail::StoreFileCheck& check,
                                                     std::string& problem, bool& isNotAStore);
    bool PrepareStatements(std::string& problem);
    // Logs a failed operation once per kind of failure, so a full disk does not flood the log.
    void ReportFailure(const char* action, std::string_view key, int code) const;
    // Ends a write with SQLite's `code`: logs the start and the end of a run of failures,
    // checkpoints now and then, and notes the outcome. True when the write succeeded.
    bool FinishWrite(const char* action, std::string_view key, int code);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    mutable std::set<std::pair<std::string, int>> _reportedFailures;
    mutable bool _reportedBadRow = false;
    bool _ready = false; // fully opened: the destructor may checkpoint
    int _writesSinceCheckpoint = 0;
};

} // namespace engine
