/*
 * Opens a SQLite file through the C API, runs SQL on it and reads single values back as text. A
 * failed open or script is reported as a non-fatal test failure, while a failed query shows only
 * in the placeholder text it returns.
 */
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace prefs_test {

// A plain SQLite connection, to build and inspect files from outside the store.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK) << file;
    }
    // A handle from a failed open must be closed as well, so there is no check of how the open
    // went.
    ~RawDatabase() { sqlite3_close(_db); }
    // The destructor closes the handle, and a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message != nullptr ? message : "");
        sqlite3_free(message);
    }

    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        // Also the answer when the SQL does not compile, so a typo in a query looks like an empty
        // result.
        std::string result = "<no row>";
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and must be copied before the finalize below.
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* _db = nullptr;
};

} // namespace prefs_test
