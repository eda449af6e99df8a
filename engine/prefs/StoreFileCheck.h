#pragma once

// Looks at a store file and its write-ahead log before SQLite does, so that SQLite never
// touches a file that is not a store, never creates the target of a dangling link, and never
// silently drops a log that does not belong to its store.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::prefs_detail {

enum class StoreShape {
    Missing,      // nothing there: a new store starts
    DanglingLink, // a symbolic link to nothing
    Empty,        // zero bytes
    Sqlite,       // an SQLite header SQLite can read and write
    NotRegular,   // a directory or a device
    Garbage,      // not an SQLite header
    NewerFormat,  // an SQLite header of a format this SQLite cannot read or write
    Unreadable,   // exists but cannot be read now (SQLite says why)
};

struct StoreFileCheck {
    StoreShape shape = StoreShape::Missing;
    std::uint32_t pageSize = 0; // from the header, when shape is Sqlite
    std::string detail;         // why, for the shapes that are not usable
};

StoreFileCheck CheckStoreFile(const std::filesystem::path& file);

enum class LogShape {
    None,     // no log, or an empty one, or one without a whole frame: nothing to lose
    Belongs,  // a log SQLite will replay into its store
    Damaged,  // a log that holds something but does not match its store
    Orphaned, // a log with frames beside a store that is missing or empty
};

struct LogFileCheck {
    LogShape shape = LogShape::None;
    std::string detail;
};

// `wal` is the store's `-wal` file, `store` the check of the store beside it.
LogFileCheck CheckLogFile(const std::filesystem::path& wal, const StoreFileCheck& store);

} // namespace engine::prefs_detail
