/*
 * Keeps preferences in one SQLite table, one row per key. Open inspects the file and its log
 * before SQLite touches them, moves aside what cannot be used, and hands back a memory store when
 * no file will do, so its caller gets a working store either way. TryOpen then identifies the
 * database, creates the table if it is blank, prepares five statements and switches to WAL, in
 * that order. Reads and writes share those statements and reset them after each use. Writes and
 * deletes end in FinishWrite, which ends a stuck transaction, checkpoints now and then and reports
 * the outcome.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/StoreFileCheck.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_detail::LogFileCheck;
using prefs_detail::LogShape;
using prefs_detail::StoreFileCheck;
using prefs_detail::StoreShape;

// The stored `kind` column. Values are part of the file format: never renumber.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// `value` has no declared type, so SQLite keeps each value exactly as bound (no affinity).
std::string CreateSql() {
    // One transaction covers the table and both identifying numbers, so a crash leaves the
    // database either blank or complete. IF NOT EXISTS covers another process that created the
    // table after the blank check.
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS prefs("
           " key TEXT PRIMARY KEY NOT NULL,"
           " kind INTEGER NOT NULL,"
           " value) WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(SqlitePrefsStore::kApplicationId) +
           ";PRAGMA user_version = " + std::to_string(SqlitePrefsStore::kSchemaVersion) + ";COMMIT;";
}

// How long a call waits for another connection's lock before it gives up with SQLITE_BUSY; the
// calling thread is held up meanwhile.
constexpr int kBusyTimeoutMs = 1000;

// SQLite's message, with the system's reason when there is one. The message may quote the file
// (schema names), so it is escaped for the log.
std::string Describe(sqlite3* db, int code) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The handle may have no error recorded when the failure was decided by the caller, so the
    // text then comes from the code itself.
    if (text.empty() || text == "not an error") {
        text = sqlite3_errstr(code);
    }
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0 && (code & 0xff) == SQLITE_CANTOPEN) {
        text += std::string(": ") + std::strerror(systemError);
    }
    return LogText(text);
}

// Failures that say the file itself is unusable; anything else (cannot open, busy, locked,
// I/O, full, out of memory) may pass, so the file is then left where it is.
bool MeansNotAStore(int code) {
    // The low byte holds the primary code, whatever extended detail sits above it:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// Runs a one-row query and returns its first column as an int (nullopt on failure, with `code`).
std::optional<long long> QueryInt(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<long long> result;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            result = sqlite3_column_int64(statement, 0);
            // Callers treat the code as an error code, so a row counts as SQLITE_OK. A query
            // without a row leaves SQLITE_DONE and an empty result.
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> result;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text is copied here because the column's memory goes away with sqlite3_finalize.
            // A NULL column reads as an empty string.
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL, not an empty string.
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive
    // until the bindings are cleared; StatementUse does that before the caller's argument ends.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a shared statement when a call is done with it, so it never holds a read lock.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        // The return value repeats the error of the last step, which the caller already holds, so
        // it is ignored.
        sqlite3_reset(_statement);
        // Drops the pointers that BindText left to the caller's memory.
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

bool AnyExists(const std::string& base) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as a name
    // in use.
    if (fs::exists(fs::symlink_status(base, error))) {
        return true;
    }
    for (const char* suffix : kSidecars) {
        if (fs::exists(fs::symlink_status(base + suffix, error))) {
            return true;
        }
    }
    return false;
}

// `file` + ".corrupt-YYYYMMDD-HHMMSS" (plus -N), a name that neither it nor its journals use.
std::string AsideName(const fs::path& file) {
    const std::string stem = file.string() + ".corrupt-" + Timestamp();
    std::string target = stem;
    // The first name has no number: if it is taken, the next tries end in -2, -3 and so on. This
    // also covers two moves within the same second.
    for (int counter = 2; AnyExists(target); ++counter) {
        target = stem + "-" + std::to_string(counter);
    }
    return target;
}

// Renames `file` and its journal files aside under a name nothing uses yet. Returns the new
// path, or empty with `problem` set when the file could not be moved.
fs::path MoveAside(const fs::path& file, std::string& problem, std::string& notes) {
    const std::string target = AsideName(file);
    std::error_code error;
    // A rename may silently replace an existing target, hence the unused name. The main file goes
    // first: if it cannot move, its journals have not been touched either.
    fs::rename(file, target, error);
    if (error) {
        problem = error.message();
        return {};
    }
    // A journal left beside the old file belongs to it: keep the pair together, and keep it
    // away from the new store.
    for (const char* suffix : kSidecars) {
        const std::string sidecar = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(sidecar, error))) {
            continue;
        }
        fs::rename(sidecar, target + suffix, error);
        // The main file has already moved, so a journal that stays behind is only noted for the
        // log message and does not undo the move.
        notes += error ? std::string("; could not move its ") + suffix + " file: " + error.message()
                       : std::string(" (with its ") + suffix + " file)";
    }
    return target;
}

// The shared way out when Open finds no usable file: the game keeps running on a store that lasts
// until exit.
std::unique_ptr<PrefsStore> FallBackToMemory(const std::string& reason) {
    Log::Error(LogTag::Prefs,
               "" + reason + "; keeping preferences in memory only, progress will not be saved");
    return std::make_unique<MemoryPrefsStore>();
}

// Renames a log that does not belong to its store aside, so that SQLite neither replays it into
// the store nor deletes it. Returns the new path, or empty with `problem` set.
fs::path MoveLogAside(const fs::path& wal, std::string& problem) {
    // The new name no longer ends in -wal, so SQLite does not take it for the store's log.
    const std::string target = AsideName(wal);
    std::error_code error;
    fs::rename(wal, target, error);
    if (error) {
        problem = error.message();
        return {};
    }
    return target;
}

} // namespace

SqlitePrefsStore::SqlitePrefsStore(fs::path file, sqlite3* db) : _file(std::move(file)), _db(db) {
}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Statements are finalized before the connection closes. Finalizing null does nothing, which
    // covers a store whose preparation stopped halfway.
    for (sqlite3_stmt* statement : {_upsert, _select, _exists, _delete, _deleteAll}) {
        sqlite3_finalize(statement);
    }
    // Only a fully opened store is checkpointed; one rejected by TryOpen may hold another
    // program's file, which must not be written to.
    if (_ready) {
        // Leaves the log empty at a clean exit, even when another connection keeps it open.
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_close_v2(_db);
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::Open(const fs::path& dataDir) {
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) {
        return FallBackToMemory("cannot create the data directory " + dataDir.string() + " (" +
                                error.message() + ")");
    }
    const fs::path file = dataDir / kFileName;
    const StoreFileCheck check = prefs_detail::CheckStoreFile(file);
    if (check.shape == StoreShape::DanglingLink) {
        // SQLite would create the link's target, wherever it points.
        return FallBackToMemory("cannot use " + file.string() + " (" + check.detail + ")");
    }
    // Other shapes skip the log check: a file that is moved aside takes its log with it, and an
    // unreadable one is left for SQLite to explain.
    const bool storeMayHaveALog = check.shape == StoreShape::Sqlite || check.shape == StoreShape::Missing ||
                                  check.shape == StoreShape::Empty;
    bool said = false;
    if (storeMayHaveALog) {
        const fs::path wal = file.string() + "-wal";
        const LogFileCheck log = prefs_detail::CheckLogFile(wal, check);
        if (log.shape == LogShape::Damaged || log.shape == LogShape::Orphaned) {
            std::string moveProblem;
            const fs::path aside = MoveLogAside(wal, moveProblem);
            // Give up before SQLite is opened at all, since opening the store with this log still
            // beside it could change both.
            if (aside.empty()) {
                return FallBackToMemory("the log " + wal.string() + " does not match its store (" +
                                        log.detail + ") and could not be moved aside (" + moveProblem +
                                        "), so both were left as they are");
            }
            Log::Warning("prefs: the log " + wal.string() + " does not match " + file.string() + " (" +
                         log.detail + "); the latest changes may be lost; moved the log to " +
                         aside.string());
            said = true;
        }
    }
    if (check.shape == StoreShape::Empty && !said) {
        Log::Warning("prefs: " + file.string() +
                     " was empty (a crash during the first launch can leave it so); starting a new store");
    }

    std::string problem;
    bool isNotAStore = false;
    if (auto store = TryOpen(file, check, problem, isNotAStore)) {
        return store;
    }
    // The file may be perfectly good but locked or unreachable just now. Moving it would replace
    // the player's progress with an empty store.
    if (!isNotAStore) {
        return FallBackToMemory("cannot use " + file.string() + " (" + problem + ")");
    }

    std::string moveProblem;
    std::string notes;
    const fs::path aside = MoveAside(file, moveProblem, notes);
    if (aside.empty()) {
        return FallBackToMemory(file.string() + " is not a usable Warden store (" + problem +
                                ") and could not be moved aside (" + moveProblem + "), so it was left as is");
    }
    Log::Warning(LogTag::Prefs, "" + file.string() + " is not a usable Warden store (" + problem +
                                    "); moved it to " + aside.string() + notes + " and started a new store");

    // The file is checked again because the earlier result describes the one just moved away. This
    // second try is the last, whatever isNotAStore says, so Open cannot loop.
    if (auto store = TryOpen(file, prefs_detail::CheckStoreFile(file), problem, isNotAStore)) {
        return store;
    }
    return FallBackToMemory("cannot create a new store at " + file.string() + " (" + problem + ")");
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::TryOpen(const fs::path& file, const StoreFileCheck& check,
                                                            std::string& problem, bool& isNotAStore) {
    isNotAStore = false;
    switch (check.shape) {
    // These shapes are rejected without opening SQLite; isNotAStore tells Open to move the file
    // aside and start again.
    case StoreShape::NotRegular:
    case StoreShape::Garbage:
    case StoreShape::NewerFormat:
        isNotAStore = true;
        problem = check.detail;
        return nullptr;
    case StoreShape::DanglingLink:
        problem = check.detail;
        return nullptr;
    case StoreShape::Missing:
    case StoreShape::Empty:
    case StoreShape::Sqlite:
    case StoreShape::Unreadable: // SQLite says why
        break;
    }

    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, even a failed one.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, db));
    // Callers build the reason while the connection is still open, because Describe reads it from
    // the handle. Returning then destroys the store and closes the file, so Open can rename it
    // afterwards.
    const auto fail = [&](int failure, std::string why) {
        // Failing to create a missing file says nothing against the file.
        isNotAStore = check.shape != StoreShape::Missing && MeansNotAStore(failure);
        problem = std::move(why);
        return nullptr;
    };
    if (code != SQLITE_OK) {
        return fail(code, Describe(db, code));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite falls back to read-only access when it may not write the file, so a successful open
    // does not prove that saving works. This code leaves the file in place.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(SQLITE_READONLY, "the file is read-only");
    }

    // Only reads until the file is known to be ours: a foreign file must stay unchanged.
    const std::optional<long long> applicationId = QueryInt(db, "PRAGMA application_id", code);
    if (!applicationId) {
        return fail(code, Describe(db, code));
    }
    const std::optional<long long> version = QueryInt(db, "PRAGMA user_version", code);
    if (!version) {
        return fail(code, Describe(db, code));
    }
    const std::optional<long long> objects = QueryInt(db, "SELECT count(*) FROM sqlite_master", code);
    if (!objects) {
        return fail(code, Describe(db, code));
    }
    // All three must be zero: a database with tables but no identifying numbers is somebody's
    // data, not a blank file to initialise.
    const bool isBlank = *applicationId == 0 && *version == 0 && *objects == 0;
    if (!isBlank) {
        char found[64];
        // The application id is a signed 32-bit number, so the mask removes the sign extension: -1
        // prints as 0xFFFFFFFF instead of sixteen digits. The longest text is 53 characters, which
        // fits the buffer.
        std::snprintf(found, sizeof found, "application id 0x%08llX, schema version %lld",
                      static_cast<unsigned long long>(*applicationId) & 0xffffffffULL, *version);
        if (*applicationId != kApplicationId) {
            return fail(SQLITE_NOTADB, std::string("it belongs to another program: ") + found);
        }
        // Older versions are refused just like newer ones. Raising kSchemaVersion without adding a
        // migration here would move every existing store aside.
        if (*version != kSchemaVersion) {
            return fail(SQLITE_NOTADB, std::string("unknown schema: ") + found);
        }
    }
    // Cheap for a preferences file, and catches damage the header does not show.
    const std::optional<std::string> integrity = QueryText(db, "PRAGMA quick_check", code);
    if (!integrity) {
        return fail(code, Describe(db, code));
    }
    // A sound database gives the single row "ok"; otherwise the first row, the only one read,
    // describes a problem.
    if (*integrity != "ok") {
        return fail(SQLITE_CORRUPT, "integrity check failed: " + LogText(*integrity));
    }
    if (isBlank) {
        char* message = nullptr;
        code = sqlite3_exec(db, CreateSql().c_str(), nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            // The reason is taken before the rollback, which would overwrite the connection's
            // error message.
            std::string why = message != nullptr ? LogText(message) : Describe(db, code);
            sqlite3_free(message);
            // sqlite3_exec stops at the first failing statement and so never reaches COMMIT, which
            // can leave the transaction open. If BEGIN itself failed, this rollback has nothing to
            // end and its error is ignored.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(code, "cannot initialise it: " + why);
        }
    }

    // Preparing checks the table layout; it must come before the journal switch, which writes.
    if (!store->PrepareStatements(problem)) {
        isNotAStore = true;
        return nullptr;
    }

    const std::optional<std::string> journal = QueryText(db, "PRAGMA journal_mode=WAL", code);
    if (!journal) {
        return fail(code, "cannot switch to the WAL journal: " + Describe(db, code));
    }
    if (*journal != "wal") {
        Log::Warning(LogTag::Prefs, "" + file.string() + " runs with the '" + *journal +
                                        "' journal instead of WAL; writes will be slower");
    }
    // With WAL, NORMAL syncs at checkpoints instead of at each commit: a power cut may undo the
    // newest writes but does not corrupt the file.
    code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, Describe(db, code));
    }
    // Set last, so that a store dropped on one of the failure paths above closes without a
    // checkpoint.
    store->_ready = true;
    return store;
}

bool SqlitePrefsStore::PrepareStatements(std::string& problem) {
    // Write, Read and the other calls depend on this numbering: parameter 1 is the key, 2 the kind
    // and 3 the value, while the select returns kind as column 0 and value as column 1.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_upsert, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                   " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_select, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&_exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [target, sql] : statements) {
        const int code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (code != SQLITE_OK) {
            problem = "its table does not match: " + Describe(_db, code);
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::ReportFailure(const char* action, std::string_view key, int code) const {
    const std::string why = Describe(_db, code);
    // A failure is known by its action and code, not its key: reading ten keys that fail with the
    // same code logs one line.
    if (!_reportedFailures.emplace(action, code).second) {
        return;
    }
    Log::Error(LogTag::Prefs, std::string("could not ") + action + " '" + std::string(key) + "' in " +
                                  _file.string() + ": " + why +
                                  " (further failures like this are not logged)");
}

bool SqlitePrefsStore::FinishWrite(const char* action, std::string_view key, int code) {
    // Any other code is a failure, including one from a bind that kept the statement from running.
    const bool succeeded = code == SQLITE_DONE;
    if (!succeeded) {
        const std::string why = Describe(_db, code);
        // A statement that failed inside a transaction SQLite kept open would hold every later
        // write back: end it, so the next write starts afresh.
        if (sqlite3_get_autocommit(_db) == 0) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // writesFailing() still holds the state before this write, so only the first failure of a
        // run is logged, and likewise only the first success after it.
        if (!writesFailing()) {
            Log::Error(std::string("prefs: could not ") + action + " '" + std::string(key) + "' in " +
                       _file.string() + ": " + why +
                       "; progress is not being saved, every later write tries again");
        }
    } else {
        if (writesFailing()) {
            Log::Info("prefs: saving to " + _file.string() + " works again");
        }
        if (++_writesSinceCheckpoint >= kCheckpointEveryWrites) {
            _writesSinceCheckpoint = 0;
            // A passive checkpoint copies what it can into the main file without waiting for other
            // connections. Its result is ignored because a later checkpoint picks up the rest.
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }
    // Comes last because it changes the writesFailing() state that the logging above depends on,
    // and its listeners may run further code.
    NoteWriteOutcome(succeeded);
    return succeeded;
}

bool SqlitePrefsStore::Write(std::string_view key, const PrefsValue& value) {
    int code = SQLITE_OK;
    {
        // The inner block resets the statement before FinishWrite runs, so it is no longer active
        // when that rolls back or checkpoints.
        StatementUse use(_upsert);
        code = BindText(_upsert, 1, key);
        if (code == SQLITE_OK) {
            if (const int* number = std::get_if<int>(&value)) {
                code = sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::Int));
                // The first failing bind keeps its code, and the step below is then skipped, so a
                // half-bound row is never stored.
                code = code == SQLITE_OK ? sqlite3_bind_int(_upsert, 3, *number) : code;
            } else if (const float* real = std::get_if<float>(&value)) {
                code = sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::Float));
                // Each float is exactly representable as a double, so Read gets the same number
                // back. NaN does not come this way through SetFloat, which refuses it.
                code = code == SQLITE_OK ? sqlite3_bind_double(_upsert, 3, static_cast<double>(*real)) : code;
            } else {
                code = sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::String));
                code = code == SQLITE_OK ? BindText(_upsert, 3, std::get<std::string>(value)) : code;
            }
        }
        if (code == SQLITE_OK) {
            code = sqlite3_step(_upsert);
        }
    }
    return FinishWrite("save", key, code);
}

std::optional<PrefsValue> SqlitePrefsStore::Read(std::string_view key) const {
    StatementUse use(_select);
    int code = BindText(_select, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(_select);
    }
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        ReportFailure("read", key, code);
        return std::nullopt;
    }
    // Read as 64 bits so that an oversized kind cannot pass for a valid one: 4294967296 cut to 32
    // bits would be 0, Kind::Int.
    const long long kind = sqlite3_column_int64(_select, 0);
    // The storage type is asked for before the value, because reading a column as another type may
    // convert it and make the answer meaningless.
    const int storage = sqlite3_column_type(_select, 1);
    if (kind == static_cast<int>(Kind::Int) && storage == SQLITE_INTEGER) {
        const long long number = sqlite3_column_int64(_select, 1);
        // A number outside int's range falls through to the warning below rather than being cut
        // short.
        if (number >= INT_MIN && number <= INT_MAX) {
            return PrefsValue{static_cast<int>(number)};
        }
    } else if (kind == static_cast<int>(Kind::Float) && storage == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(_select, 1);
        // Infinities pass and stay infinite. A finite number beyond float's range, such as 1e39,
        // is refused, since casting it would be undefined.
        if (!std::isfinite(real) || std::fabs(real) <= static_cast<double>(FLT_MAX)) {
            return PrefsValue{static_cast<float>(real)};
        }
    } else if (kind == static_cast<int>(Kind::String) && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
        const int size = sqlite3_column_bytes(_select, 1);
        // The byte count keeps embedded NULs, and the copy is made before the statement is reset,
        // which ends the life of the text pointer.
        return PrefsValue{text != nullptr ? std::string(text, static_cast<std::size_t>(size))
                                          : std::string()};
    }
    // Only an edit from outside the game gets here.
    if (!_reportedBadRow) {
        _reportedBadRow = true;
        Log::Warning(LogTag::Prefs, "the value of '" + std::string(key) + "' in " + _file.string() +
                                        " does not match its type; reading the default");
    }
    return std::nullopt;
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    StatementUse use(_exists);
    int code = BindText(_exists, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(_exists);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        ReportFailure("look up", key, code);
    }
    // A failed lookup counts as missing. Only the row's existence is tested, so a key whose value
    // does not match its kind is still reported here although Read returns nothing.
    return code == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    int code = SQLITE_OK;
    {
        StatementUse use(_delete);
        code = BindText(_delete, 1, key);
        if (code == SQLITE_OK) {
            code = sqlite3_step(_delete);
        }
    }
    // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as a successful
    // write and can end a run of failures.
    FinishWrite("delete", key, code);
}

void SqlitePrefsStore::DeleteAll() {
    int code = SQLITE_OK;
    {
        StatementUse use(_deleteAll);
        code = sqlite3_step(_deleteAll);
    }
    // There is no single key to name, so this phrase takes the key's place in the log message.
    FinishWrite("delete", "every key", code);
}

} // namespace engine
