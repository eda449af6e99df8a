// The SQLite backend: the file it keeps, persistence across restarts and kills, and what it does
// with files it cannot use.

#include "engine/prefs/SqlitePrefsStore.h"

#include "PrefsTestSupport.h"
#include "RawDatabase.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <regex>
#include <sqlite3.h>
#include <sys/wait.h>

namespace {

using namespace prefs_test;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsStore;

// Each test gets a fixture object of its own and with it a fresh directory, so no store carries
// over from one test to the next.
class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return _dir.Path() / SqlitePrefsStore::kFileName; }

    // Everything moved aside so far, by name.
    std::vector<fs::path> AsideEntries() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir.Path())) {
            const std::string name = entry.path().filename().string();
            // `rfind` at position 0 tests for a prefix. Journal companions keep their suffix after
            // the move, and skipping them makes one moved store count as one entry.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Null when `Open` fell back to another kind of store, which is what the tests assert on. The
    // pointer is borrowed and dies with `store`.
    static SqlitePrefsStore* AsSqlite(const std::unique_ptr<engine::PrefsStore>& store) {
        return dynamic_cast<SqlitePrefsStore*>(store.get());
    }

    TempDirectory _dir;
};

TEST_F(SqlitePrefsStoreTest, NewStoreIsAWardenFileInWalModeInACreatedDirectory) {
    // Neither level exists yet, so `Open` has to create both.
    const fs::path dataDir = _dir.Path() / "nested" / "warden";
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(dataDir);
    ASSERT_NE(AsSqlite(store), nullptr);
    EXPECT_EQ(AsSqlite(store)->FilePath(), dataDir / "prefs.sqlite");
    store->SetInt("coins", 1);
    EXPECT_TRUE(capture.Lines().empty());

    // The store is still open here: in WAL mode a second connection can read beside it. The
    // journal mode is recorded in the file itself, so this connection sees what the store chose.
    RawDatabase raw(dataDir / "prefs.sqlite");
    EXPECT_EQ(raw.QueryText("PRAGMA application_id"), std::to_string(SqlitePrefsStore::kApplicationId));
    EXPECT_EQ(raw.QueryText("PRAGMA user_version"), std::to_string(SqlitePrefsStore::kSchemaVersion));
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    {
        // The scope closes the store before the next one opens, so the values below come from
        // disk.
        auto store = SqlitePrefsStore::Open(_dir.Path());
        ASSERT_NE(AsSqlite(store), nullptr);
        for (const Sample& sample : Samples()) {
            Store(*store, sample);
        }
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        // A key holds one type at a time: writing the int replaces the string, so `GetString`
        // further down has to give its default.
        store->SetString("retyped", "text");
        store->SetInt("retyped", 8);
    }
    LogCapture capture;
    auto reopened = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(reopened), nullptr);
    for (const Sample& sample : Samples()) {
        ExpectReadsBack(*reopened, sample);
    }
    EXPECT_FALSE(reopened->HasKey("deleted"));
    EXPECT_EQ(reopened->GetInt("retyped"), 8);
    EXPECT_EQ(reopened->GetString("retyped", "none"), "none");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(AsideEntries().empty());
}

TEST_F(SqlitePrefsStoreTest, KilledProcessLosesNoWriteThatReturned) {
    // The writer must be a process of its own, because SIGKILL cannot be caught and would end the
    // test program too.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefsStore::Open(_dir.Path());
        for (int i = 0; i < 50; ++i) {
            store->SetInt("cell." + std::to_string(i), i * 3);
        }
        store->SetString("last", "written just before the kill");
        raise(SIGKILL); // no destructors, no close, no checkpoint
        // Keeps the child from running on into the rest of the test should the signal not end it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended in some other way might have closed its store, and the checks below would
    // then prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The writes sit in the journal the dead process never checkpointed.
    EXPECT_TRUE(fs::exists(_dir.Path() / "prefs.sqlite-wal"));

    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    for (int i = 0; i < 50; ++i) {
        // The default of -1 tells a lost key from a stored zero: cell.0 holds 0, cell.7 holds 21.
        EXPECT_EQ(store->GetInt("cell." + std::to_string(i), -1), i * 3) << i;
    }
    EXPECT_EQ(store->GetString("last"), "written just before the kill");
}

// One way to spoil a store. `make` gets the full path of the main file, in a directory that
// exists, and must leave a non-empty file there.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Repeatable junk: with seed 1 the first bytes are 24 and 155. The pattern repeats every 256
// bytes, and seeds less than 256 apart give different contents, so moved files can be told apart.
std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131u + seed * 7u + 17u) & 0xffu);
    }
    return bytes;
}

// The connection closes on return, so the caller finds a finished file.
void MakeDatabase(const fs::path& file, const std::string& sql) {
    RawDatabase raw(file);
    raw.Exec(sql);
}

// The cases go from files that are no database at all, through sound databases that belong to
// something else, to stores of our own that were altered afterwards. All of them must end the same
// way in the test below.
const BadFile kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         WriteBytes(file, Garbage(4096, 1));
     }},
    {"too short for a header",
     [](const fs::path& file) {
         // Four bytes, where a SQLite header takes 100.
         WriteBytes(file, "oops");
     }},
    {"SQLite header then garbage",
     [](const fs::path& file) {
         // The length of 16 keeps the nul that ends SQLite's magic string. With 4080 bytes of junk
         // the file is 4096 bytes long.
         WriteBytes(file, std::string("SQLite format 3\0", 16) + Garbage(4080, 2));
     }},
    {"another program's database",
     [](const fs::path& file) {
         // The table and its columns look like a store's, so the application id has to give it
         // away. The 'theirs' row would show up later if the file were adopted.
         MakeDatabase(file, "PRAGMA application_id = 305419896;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value);"
                            "INSERT INTO prefs VALUES('theirs', 0, 1);");
     }},
    {"database without an application id",
     [](const fs::path& file) {
         // No id is set, which leaves SQLite's default of 0 in the header.
         MakeDatabase(file, "CREATE TABLE saves(slot INTEGER); INSERT INTO saves VALUES(1);");
     }},
    {"newer schema version",
     [](const fs::path& file) {
         MakeDatabase(file,
                      "PRAGMA application_id = 1465009230; PRAGMA user_version = 2;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);");
     }},
    {"schema format above what SQLite reads",
     [](const fs::path& file) {
         // The temporary store is destroyed at the end of this statement. Closing the last
         // connection brings the log into the main file, so the bytes read next are the complete
         // store.
         SqlitePrefsStore::Open(file.parent_path())->SetInt("coins", 3);
         std::string bytes = ReadBytes(file);
         // SQLite knows schema formats 1 to 4.
         bytes[47] = 5; // the last byte of the big-endian schema format number
         WriteBytes(file, bytes);
     }},
    {"file format newer than SQLite writes",
     [](const fs::path& file) {
         SqlitePrefsStore::Open(file.parent_path())->SetInt("coins", 3);
         std::string bytes = ReadBytes(file);
         // Byte 18 is the write version, 1 for a rollback journal and 2 for WAL. The read version
         // in byte 19 is untouched, so SQLite can still read the file but treats it as read-only.
         bytes[18] = 3;
         WriteBytes(file, bytes);
     }},
    {"our ids over another table layout",
     [](const fs::path& file) {
         // Both ids match those of a store, so the header passes and the difference lies in the
         // columns alone.
         MakeDatabase(file, "PRAGMA application_id = 1465009230; PRAGMA user_version = 1;"
                            "CREATE TABLE prefs(name TEXT, data BLOB);");
     }},
    {"our store with a damaged table page",
     [](const fs::path& file) {
         {
             // The inner scope closes the store, so the rows are in the main file before its bytes
             // are read.
             auto store = SqlitePrefsStore::Open(file.parent_path());
             for (int i = 0; i < 500; ++i) {
                 // 500 values of 40 bytes are 20000 bytes of text, enough to spread the table over
                 // several pages.
                 store->SetString("key." + std::to_string(i), std::string(40, 'v'));
             }
         }
         // Page 2 is the table's root; the header on page 1 still reads as ours.
         std::string bytes = ReadBytes(file);
         // The file must reach past page 2, or the replacement below would change its length as
         // well as its contents.
         ASSERT_GT(bytes.size(), 8192u);
         // With pages of 4096 bytes, page 2 starts at offset 4096. The junk is exactly one page
         // long, so the later pages stay where they are.
         bytes.replace(4096, 4096, Garbage(4096, 4));
         WriteBytes(file, bytes);
     }},
};

TEST_F(SqlitePrefsStoreTest, UnusableFileIsMovedAsideIntactAndANewStoreStarts) {
    // `regex_match` has to match the whole name, so journal companions with a suffix and names
    // with a counter do not count.
    const std::regex asideName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})");
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        // A directory for each case keeps the plain timestamp name free, which the pattern above
        // relies on.
        TempDirectory dir;
        const fs::path file = dir.Path() / "prefs.sqlite";
        bad.make(file);
        // Taken before `Open` touches anything, to compare with the moved file byte for byte.
        const std::string original = ReadBytes(file);
        ASSERT_FALSE(original.empty());

        // Declared outside the block so that the store outlives the log capture and can be written
        // to afterwards.
        std::unique_ptr<engine::PrefsStore> store;
        {
            LogCapture capture;
            store = SqlitePrefsStore::Open(dir.Path());
            ASSERT_EQ(capture.Lines().size(), 1u);
            const engine::LogLine& line = capture.Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;

            fs::path aside;
            for (const auto& entry : fs::directory_iterator(dir.Path())) {
                if (std::regex_match(entry.path().filename().string(), asideName)) {
                    EXPECT_TRUE(aside.empty()) << "moved aside twice";
                    aside = entry.path();
                }
            }
            ASSERT_FALSE(aside.empty());
            EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
            const std::string moved = ReadBytes(aside);
            // Compared inside EXPECT_TRUE, so a mismatch prints the two sizes and not kilobytes of
            // binary data.
            EXPECT_TRUE(moved == original)
                << "moved file differs (" << moved.size() << " of " << original.size() << " bytes)";
        }
        ASSERT_NE(AsSqlite(store), nullptr);
        EXPECT_FALSE(store->HasKey("theirs"));
        store->SetInt("coins", 12);
        // Closed first, so that the second `Open` reads what reached the disk. It must also be
        // silent: the replacement is a normal store and is not moved aside again.
        store.reset();

        LogCapture capture;
        auto reopened = SqlitePrefsStore::Open(dir.Path());
        EXPECT_EQ(reopened->GetInt("coins"), 12);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(SqlitePrefsStoreTest, DirectoryInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    // A file inside shows that the directory was moved with its contents, not emptied or
    // recreated.
    WriteBytes(File() / "keep.txt", "mine");
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    const auto aside = AsideEntries();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0] / "keep.txt"), "mine");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find(aside[0].string()), std::string::npos);
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(SqlitePrefsStoreTest, JournalFilesMoveWithTheFileTheyBelongTo) {
    WriteBytes(File(), Garbage(2048, 3));
    // SQLite finds a log by its name, the database name plus "-wal". After the move the pair must
    // still fit together, so the log is looked for under the new name plus the same suffix.
    WriteBytes(File().string() + "-wal", "old journal");
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    const auto aside = AsideEntries();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "old journal");
    store->SetInt("coins", 5);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

TEST_F(SqlitePrefsStoreTest, RepeatedBadFilesNeverOverwriteAnEarlierOne) {
    // Usually within one second, so the later names need the counter.
    std::vector<std::string> originals;
    for (unsigned round = 0; round < 3; ++round) {
        originals.push_back(Garbage(1024, 10 + round));
        // From the second round on this overwrites the store that the round before created, so
        // each round gives `Open` one new bad file.
        WriteBytes(File(), originals.back());
        LogCapture capture;
        auto store = SqlitePrefsStore::Open(_dir.Path());
        ASSERT_NE(AsSqlite(store), nullptr);
        store.reset();
        // A log left over here would sit beside the next round's garbage. `fs::remove` just
        // returns false when there is nothing to remove.
        fs::remove(File().string() + "-wal");
        fs::remove(File().string() + "-shm");
    }
    std::vector<std::string> moved;
    for (const fs::path& aside : AsideEntries()) {
        moved.push_back(ReadBytes(aside));
    }
    // The order of the names need not be the order of the rounds, so both sides are sorted and
    // compared by content. Seeds 10, 11 and 12 give three different files, and an overwritten one
    // would be missing here.
    std::sort(originals.begin(), originals.end());
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, originals);
}

TEST_F(SqlitePrefsStoreTest, ValueOfTheWrongStorageTypeReadsAsTheDefault) {
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    store->SetInt("coins", 10);
    store->SetFloat("volume", 0.5f);
    {
        RawDatabase raw(File());
        // The first value is text under a key stored as an int. The second is a real number, but
        // too large for a float.
        raw.Exec("UPDATE prefs SET value = 'ten' WHERE key = 'coins';"
                 "UPDATE prefs SET value = 1e300 WHERE key = 'volume';");
    }
    LogCapture capture;
    // The defaults differ from the values stored at first, 10 and 0.5, so a stale value cannot
    // pass for a default.
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("volume", 2.0f), 2.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'coins'"));
}

TEST_F(SqlitePrefsStoreTest, FailedWriteLogsOneErrorAndReturns) {
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    store->SetInt("coins", 1);
    {
        RawDatabase raw(File());
        // Pulls the table out from under the open store, so its next statements fail although the
        // file itself is sound.
        raw.Exec("DROP TABLE prefs");
    }
    LogCapture capture;
    store->SetInt("coins", 2);
    store->SetString("name", "Block D");
    // Two writes failed but one line is logged. The failed read below is counted separately and
    // has a line of its own.
    EXPECT_EQ(capture.Count("could not save"), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, File().string()));
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(capture.Count("could not read"), 1);
}

struct Unusable {
    const char* name;
    bool needsPermissions;                         // root ignores file modes
    std::function<fs::path(const fs::path&)> make; // returns the data directory to open
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Unusable& unusable, std::ostream* out) {
    *out << unusable.name;
}

class SqliteFallbackTest : public ::testing::TestWithParam<Unusable> {};

TEST_P(SqliteFallbackTest, UnusableDataDirectoryFallsBackToMemory) {
    if (GetParam().needsPermissions && geteuid() == 0) {
        GTEST_SKIP() << "root ignores file permissions";
    }
    TempDirectory dir;
    const fs::path dataDir = GetParam().make(dir.Path());
    const std::string before = ReadBytes(dataDir / "prefs.sqlite");
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(dataDir);
    // The fallback has to be the memory store itself, since a SQLite store whose writes fail would
    // also be non-null.
    ASSERT_NE(dynamic_cast<engine::MemoryPrefsStore*>(store.get()), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const engine::LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(dataDir.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("in memory only"), std::string::npos) << line.text;
    // The game runs on, and a file the store could not use is left as it was.
    store->SetInt("coins", 9);
    EXPECT_EQ(store->GetInt("coins"), 9);
    EXPECT_EQ(ReadBytes(dataDir / "prefs.sqlite"), before);
    std::error_code error;
    // In the case below a regular file there is no directory to list. The `error_code` overloads
    // then end the loop, where the others would throw.
    for (fs::directory_iterator it(dataDir, error), end; !error && it != end; it.increment(error)) {
        EXPECT_EQ(it->path().filename().string().find(".corrupt-"), std::string::npos) << it->path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteFallbackTest,
    ::testing::Values(Unusable{"DataDirectoryBelowARegularFile", false,
                               [](const fs::path& root) {
                                   // A path component that is a regular file makes creating the
                                   // directory fail for root as well, so this case needs no
                                   // permissions.
                                   WriteBytes(root / "file", "x");
                                   return root / "file" / "warden";
                               }},
                      Unusable{"ReadOnlyDataDirectory", true,
                               [](const fs::path& root) {
                                   fs::create_directory(root / "locked");
                                   // The directory can be entered and listed, but no file can be
                                   // created in it.
                                   fs::permissions(root / "locked",
                                                   fs::perms::owner_read | fs::perms::owner_exec);
                                   return root / "locked";
                               }},
                      Unusable{"ReadOnlyStoreFile", true,
                               [](const fs::path& root) {
                                   // The store is closed by the end of the statement, before the
                                   // file loses its write permission.
                                   SqlitePrefsStore::Open(root)->SetInt("coins", 4);
                                   fs::permissions(root / "prefs.sqlite", fs::perms::owner_read);
                                   return root;
                               }}),
    [](const ::testing::TestParamInfo<Unusable>& tested) { return std::string(tested.param.name); });

} // namespace
