// The SQLite store against damaged logs, odd file systems and failing disks: which files it
// keeps, which it moves aside, what the values read afterwards, and the one line it logs.

#include "FailingVfs.h"
#include "PrefsTestSupport.h"
#include "RawDatabase.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using namespace prefs_test;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsStore;

// Null for any other kind of store, so asserting on it catches a silent fallback to memory.
SqlitePrefsStore* AsSqlite(const std::unique_ptr<engine::PrefsStore>& store) {
    return dynamic_cast<SqlitePrefsStore*>(store.get());
}

// A null store also gives false.
bool IsMemory(const std::unique_ptr<engine::PrefsStore>& store) {
    return dynamic_cast<engine::MemoryPrefsStore*>(store.get()) != nullptr;
}

// Names in `dir` that a store moved aside (main files and logs).
std::vector<std::string> AsideNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Matches anywhere in the name, because a log moved by itself is called
        // "prefs.sqlite-wal.corrupt-" and so on, with the marker after its suffix.
        if (name.find(".corrupt-") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process that is killed while the store it returns is still open, so
// nothing is closed or checkpointed.
void RunAndKill(const std::function<std::unique_ptr<engine::PrefsStore>()>& body) {
    // The asserts here return from this helper but not from its caller, so callers check for
    // themselves what they depend on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holding the result keeps the store open until the signal. If it were dropped, its
        // destructor would close the database and tidy up the log.
        const auto open = body();
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

class SqliteStoreFaultsTest : public ::testing::Test {
protected:
    fs::path File() const { return _dir.Path() / SqlitePrefsStore::kFileName; }
    fs::path Wal() const { return File().string() + "-wal"; }

    // A store whose first values are in the file and whose latest ones are only in its log.
    void MakeStoreWithLoggedChanges() {
        // Closed at the end of the statement, which puts the value 1 into the main file.
        SqlitePrefsStore::Open(_dir.Path())->SetInt("saved", 1);
        // The killed process leaves 2 in the log while the file still says 1. Reading "saved"
        // later therefore tells whether the log was used.
        RunAndKill([&] {
            auto store = SqlitePrefsStore::Open(_dir.Path());
            store->SetInt("saved", 2);
            store->SetString("latest", "only in the log");
            return store;
        });
        // A WAL header takes 32 bytes, so a longer log holds frame data as well.
        ASSERT_GT(fs::file_size(Wal()), 32u);
    }

    TempDirectory _dir;
};

// One way to spoil the log or the file it belongs to, applied after the kill and before the store
// is opened again.
struct LogDamage {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& wal)> damage;
    // 1 is the value from the main file without its log; 0 is the default of `GetInt` for a store
    // that starts with no values.
    int savedAfter; // the value of "saved" once the store is open again
};

void PrintTo(const LogDamage& damage, std::ostream* out) {
    *out << damage.name;
}

// The first three cases spoil the log and leave the file, so "saved" falls back to 1. The last two
// leave a sound log whose file is empty or gone: it must not be replayed into a new store, and
// "saved" reads 0.
const LogDamage kDamagedLogs[] = {
    {"random bytes", [](const fs::path&, const fs::path& wal) { WriteBytes(wal, std::string(4096, '\x5a')); },
     1},
    {"zeroed",
     [](const fs::path&, const fs::path& wal) { WriteBytes(wal, std::string(ReadBytes(wal).size(), '\0')); },
     1},
    {"one header byte changed",
     [](const fs::path&, const fs::path& wal) {
         std::string bytes = ReadBytes(wal);
         // Flips a single bit and leaves the frames intact, so the header checksum is the one
         // thing that gives the damage away.
         bytes[12] = static_cast<char>(bytes[12] ^ 0x40); // checkpoint sequence: the checksum fails
         WriteBytes(wal, bytes);
     },
     1},
    {"beside a zero-byte store", [](const fs::path& file, const fs::path&) { WriteBytes(file, ""); }, 0},
    {"beside a missing store", [](const fs::path& file, const fs::path&) { fs::remove(file); }, 0},
};

// Joins the fixture's store helpers with `GetParam`.
class DamagedLogTest : public SqliteStoreFaultsTest, public ::testing::WithParamInterface<LogDamage> {};

TEST_P(DamagedLogTest, LogIsMovedAsideWithOneLineAndTheStoreOpensWithoutIt) {
    MakeStoreWithLoggedChanges();
    GetParam().damage(File(), Wal());
    // Read after the damage and before the open: this is what the moved log must still contain.
    const std::string damaged = ReadBytes(Wal());

    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const engine::LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find("the latest changes may be lost"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(Wal().string()), std::string::npos) << line.text;

    const auto aside = AsideNames(_dir.Path());
    // One entry, and it is the log, which means the main file was not moved.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("prefs.sqlite-wal.corrupt-", 0), 0u) << aside[0];
    EXPECT_NE(line.text.find(aside[0]), std::string::npos) << line.text;
    EXPECT_TRUE(ReadBytes(_dir.Path() / aside[0]) == damaged);

    // A 2 here would mean that the damaged log had been replayed.
    EXPECT_EQ(store->GetInt("saved"), GetParam().savedAfter);
    EXPECT_FALSE(store->HasKey("latest"));
    EXPECT_TRUE(store->SetInt("saved", 5));
    store.reset();
    // Drops the warning from the first open, so the check at the end judges the second open alone.
    capture.Clear();
    EXPECT_EQ(SqlitePrefsStore::Open(_dir.Path())->GetInt("saved"), 5);
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLogTest, ::testing::ValuesIn(kDamagedLogs),
                         [](const ::testing::TestParamInfo<LogDamage>& tested) {
                             std::string name = tested.param.name;
                             // gtest accepts letters, digits and underscores in these names:
                             // "beside a zero-byte store" becomes "beside_a_zero_byte_store".
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST_F(SqliteStoreFaultsTest, LogsAKillLeavesPassSilently) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& wal)> change;
        bool latestKept;
    };
    // These logs are no cause for a warning even where a change is lost. "latest" was the last
    // write, so cutting 100 bytes off the end spoils its frame, and emptying the log drops it too.
    const Case cases[] = {
        {"as the kill left it", [](const fs::path&) {}, true},
        {"emptied", [](const fs::path& wal) { fs::resize_file(wal, 0); }, false},
        {"last frame torn", [](const fs::path& wal) { fs::resize_file(wal, fs::file_size(wal) - 100); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's directory, so it is rebuilt each time to keep a store or
        // log from the case before out of the next one.
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        MakeStoreWithLoggedChanges();
        c.change(Wal());
        LogCapture capture;
        auto store = SqlitePrefsStore::Open(_dir.Path());
        ASSERT_NE(AsSqlite(store), nullptr);
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_TRUE(AsideNames(_dir.Path()).empty());
        EXPECT_EQ(store->GetString("latest") == "only in the log", c.latestKept);
    }
}

TEST_F(SqliteStoreFaultsTest, LogIsCheckpointedEverySoManyWritesAndEmptiedAtAcleanExit) {
    constexpr int kEvery = SqlitePrefsStore::kCheckpointEveryWrites;
    RunAndKill([&] {
        auto store = SqlitePrefsStore::Open(_dir.Path());
        // One and a half periods give one checkpoint and leave half a period in the log. With a
        // period of 100, cells 0 to 99 would be in the file and 100 to 149 in the log alone.
        for (int i = 0; i < kEvery + kEvery / 2; ++i) {
            store->SetInt("cell." + std::to_string(i), i);
        }
        return store;
    });
    // Without its log the file still holds the writes up to the last checkpoint.
    fs::remove(Wal());
    {
        auto store = SqlitePrefsStore::Open(_dir.Path());
        ASSERT_NE(AsSqlite(store), nullptr);
        EXPECT_EQ(store->GetInt("cell.0", -1), 0);
        // The two sides of the boundary: the last write that the checkpoint covered, and the first
        // that went with the log.
        EXPECT_EQ(store->GetInt("cell." + std::to_string(kEvery - 1), -1), kEvery - 1);
        EXPECT_FALSE(store->HasKey("cell." + std::to_string(kEvery)));
        store->SetInt("after", 1);
        // A second connection keeps the log from being removed at close.
        RawDatabase other(File());
        // The surviving cells plus "after" make the sum. The query matters beyond its result,
        // since SQLite puts off reading the database until the first statement, and until then
        // this connection would not hold on to the log.
        EXPECT_EQ(other.QueryText("SELECT count(*) FROM prefs"), std::to_string(kEvery + 1));
        store.reset();
        // The log still exists because of the other connection, so its size of 0 comes from the
        // store emptying it at close.
        EXPECT_EQ(fs::file_size(Wal()), 0u);
    }
}

TEST_F(SqliteStoreFaultsTest, ZeroByteStoreStartsAnewWithOneLine) {
    // SQLite itself takes a zero-byte file for a valid empty database, so the warning has to come
    // from the store.
    WriteBytes(File(), "");
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, File().string() + " was empty"));
    // An empty file has nothing to preserve, so it is reused in place.
    EXPECT_TRUE(AsideNames(_dir.Path()).empty());
    EXPECT_TRUE(store->SetInt("coins", 2));
    EXPECT_EQ(store->GetInt("coins"), 2);
}

// Failures to open that say nothing against the store: it is left exactly as it was, and the
// game runs in memory with one line that says why.
struct LeftAlone {
    // Used as the test name without any replacement, so it may hold letters, digits and
    // underscores only.
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* why; // fragment of the line
};

void PrintTo(const LeftAlone& alone, std::ostream* out) {
    *out << alone.name;
}

class LeftAloneTest : public SqliteStoreFaultsTest, public ::testing::WithParamInterface<LeftAlone> {};

// In both cases a sound store is closed first, which frees the log's name for the directory. The
// link needs the real file out of the way, and its target lies in a directory that is not created.
const LeftAlone kLeftAlone[] = {
    {"LogIsADirectory", [](const fs::path& dir) { fs::create_directory(dir / "prefs.sqlite-wal"); },
     "Is a directory"},
    {"DanglingLink",
     [](const fs::path& dir) {
         fs::remove(dir / "prefs.sqlite");
         fs::create_symlink(dir / "elsewhere" / "gone.sqlite", dir / "prefs.sqlite");
     },
     "which does not exist"},
};

TEST_P(LeftAloneTest, StoreIsLeftAsItIsAndTheGameRunsInMemory) {
    SqlitePrefsStore::Open(_dir.Path())->SetInt("coins", 4);
    GetParam().make(_dir.Path());
    std::vector<std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(_dir.Path())) {
        // A snapshot of each path with its contents. Directories and the dangling link count as
        // empty, so files that are added, removed or changed all show up in the comparison.
        before.push_back(entry.path().string() + "=" +
                         (entry.is_regular_file() ? ReadBytes(entry.path()) : ""));
    }

    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_TRUE(IsMemory(store));
    ASSERT_EQ(capture.Lines().size(), 1u);
    const engine::LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("progress will not be saved"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().why), std::string::npos) << line.text;
    // Goes to memory. If it reached the disk, the second snapshot would differ.
    store->SetInt("coins", 9);
    store.reset();

    std::vector<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(_dir.Path())) {
        after.push_back(entry.path().string() + "=" +
                        (entry.is_regular_file() ? ReadBytes(entry.path()) : ""));
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftAloneTest, ::testing::ValuesIn(kLeftAlone),
                         [](const ::testing::TestParamInfo<LeftAlone>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(SqliteStoreFaultsTest, OutOfFileDescriptorsLeavesTheStoreAlone) {
    SqlitePrefsStore::Open(_dir.Path())->SetInt("coins", 4);
    const std::string before = ReadBytes(File());
    // The descriptor limit holds for the whole process, so it is lowered in a child and the test
    // program keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // UBSan checks a dynamic type once per type and needs a descriptor to do it: let it see
        // the types of both outcomes first.
        {
            LogCapture quiet;
            SqlitePrefsStore::Open(_dir.Path())->GetInt("coins");
            engine::MemoryPrefsStore memory;
            memory.SetInt("coins", 1);
            engine::Log::Error("warming up");
        }
        // The lowest free descriptor as the limit: nothing more can be opened.
        const int lowest = dup(0);
        close(lowest);
        rlimit original{};
        getrlimit(RLIMIT_NOFILE, &original);
        // The limit is one above the highest descriptor allowed. If `dup` gave 5, a limit of 5
        // allows 0 to 4, which are all taken. The hard limit stays as it was, so the soft one can
        // be raised again.
        const rlimit limit{static_cast<rlim_t>(lowest), original.rlim_max};
        setrlimit(RLIMIT_NOFILE, &limit);
        LogCapture capture;
        auto store = SqlitePrefsStore::Open(_dir.Path());
        setrlimit(RLIMIT_NOFILE, &original); // the sanitizers need descriptors for their checks
        const bool saysWhy =
            capture.Lines().size() == 1 && capture.Contains(LogLevel::Error, "will not be saved");
        // Test failures recorded in the child would not reach the parent, so the exit code carries
        // the result.
        _exit(IsMemory(store) ? (saysWhy ? 0 : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened a store, 2: not the one line";
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_TRUE(AsideNames(_dir.Path()).empty());
    // The store opens normally once descriptors are available, with its value intact.
    EXPECT_EQ(SqlitePrefsStore::Open(_dir.Path())->GetInt("coins"), 4);
}

TEST_F(SqliteStoreFaultsTest, LinkToAnExistingStoreIsFollowed) {
    const fs::path elsewhere = _dir.Path() / "other-disk";
    SqlitePrefsStore::Open(elsewhere)->SetInt("coins", 7);
    const fs::path dataDir = _dir.Path() / "data";
    fs::create_directories(dataDir);
    // The link is for the main file alone; the data directory itself is a real one.
    fs::create_symlink(elsewhere / "prefs.sqlite", dataDir / "prefs.sqlite");
    LogCapture capture;
    {
        auto store = SqlitePrefsStore::Open(dataDir);
        ASSERT_NE(AsSqlite(store), nullptr);
        EXPECT_EQ(store->GetInt("coins"), 7);
        EXPECT_TRUE(store->SetInt("coins", 8));
    }
    EXPECT_TRUE(capture.Lines().empty());
    // Still a link, so the store was written through it and not replaced by a new file. Opening
    // the real location below finds the 8.
    EXPECT_TRUE(fs::is_symlink(dataDir / "prefs.sqlite"));
    EXPECT_EQ(SqlitePrefsStore::Open(elsewhere)->GetInt("coins"), 8);
}

TEST_F(SqliteStoreFaultsTest, FullDiskFailsWritesVisiblyAndSavingResumesWhenSpaceReturns) {
    // Declared before the store, so it is in place when the store opens and is destroyed after it.
    FailingVfs disk;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    // Collects each notification in order, which shows repeats as well as the final state.
    std::vector<bool> raised;
    store->writeFailureChanged.Subscribe([&](bool failing) { raised.push_back(failing); });
    EXPECT_TRUE(store->SetInt("coins", 1));

    LogCapture capture;
    disk.SetFull(true);
    EXPECT_FALSE(store->SetInt("coins", 2));
    EXPECT_FALSE(store->SetString("name", "Block D"));
    store->DeleteKey("coins");
    // Proves that the refusals came from the simulated disk and not from some other failure.
    EXPECT_GT(disk.FailedWrites(), 0);
    EXPECT_TRUE(store->writesFailing());
    // Three operations failed, but the state changed once, so there is one notification and one
    // log line.
    EXPECT_EQ(raised, std::vector<bool>{true});
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "progress is not being saved"));
    EXPECT_TRUE(capture.Contains(File().string()));
    // Reads give what is on disk: neither the refused 2 nor the deletion took effect.
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_FALSE(store->HasKey("name"));

    disk.SetFull(false);
    // The first write that succeeds ends the failing state, with one more notification and one
    // more line.
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_FALSE(store->writesFailing());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "works again"));
    EXPECT_EQ(capture.Lines().size(), 2u);
    store.reset();
    EXPECT_EQ(SqlitePrefsStore::Open(_dir.Path())->GetInt("coins"), 3);
}

TEST_F(SqliteStoreFaultsTest, TextFromTheFileIsEscapedInTheLogLine) {
    {
        RawDatabase raw(File());
        // The store's own table is in order. The other table gets a name with a newline, an escape
        // byte, an invalid UTF-8 byte and 600 letters, and then a broken definition. SQLite names
        // the table when it reports the malformed schema, which is how the name gets into the log
        // line.
        raw.Exec(
            "PRAGMA application_id = 1465009230; PRAGMA user_version = 1;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
            "CREATE TABLE \"evil\n\x1b[31m\xff" +
            std::string(600, 'x') +
            "\"(x);"
            "PRAGMA writable_schema = ON;"
            "UPDATE sqlite_master SET sql = 'CREATE TABLE broken(' WHERE name LIKE 'evil%';");
    }
    LogCapture capture;
    auto store = SqlitePrefsStore::Open(_dir.Path());
    ASSERT_NE(AsSqlite(store), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string& text = capture.Lines()[0].text;
    // The newline and the escape byte appear as visible escapes, and the byte that is not UTF-8
    // becomes U+FFFD, encoded as EF BF BD.
    EXPECT_NE(text.find("evil\\n\\x1b[31m\xEF\xBF\xBDxxx"), std::string::npos) << text;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters.
    EXPECT_TRUE(
        std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    EXPECT_EQ(text.find(std::string(300, 'x')), std::string::npos) << "not cut: " << text.size() << " bytes";
    EXPECT_EQ(AsideNames(_dir.Path()).size(), 1u);
}

// Kills a writer at random moments, many times over the same store: no write that returned is
// lost, and nothing is ever moved aside or reported. WARDEN_KILL_ROUNDS sets the number of kills.
TEST_F(SqliteStoreFaultsTest, RandomKillsLoseNoAcknowledgedWriteAndMoveNothingAside) {
    const char* rounds = std::getenv("WARDEN_KILL_ROUNDS");
    const int killCount = rounds != nullptr ? std::atoi(rounds) : 60;
    // The fixed seed repeats the chosen counts and delays; where exactly a kill lands still
    // depends on scheduling.
    std::mt19937 random(20261224);
    for (int round = 0; round < killCount; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            auto store = SqlitePrefsStore::Open(_dir.Path());
            // Goes on from the stored counter, so the rounds build on one store that has been
            // through all the kills before.
            for (int i = store->GetInt("counter", 0) + 1;; ++i) {
                // The cell is written before the counter, and the number is sent once both have
                // returned. For 45 that means cell.5, then the counter, then the acknowledgement.
                if (!store->SetInt("cell." + std::to_string(i % 20), i) || !store->SetInt("counter", i)) {
                    _exit(3);
                }
                if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                    _exit(4);
                }
            }
        }
        // With this copy of the write end open, the reads below would wait forever after the
        // child's death instead of seeing the end of the pipe.
        close(pipeEnds[1]);
        const int acksBeforeKill = std::uniform_int_distribution<int>(1, 150)(random);
        int acknowledged = -1;
        int value = 0;
        for (int seen = 0; seen < acksBeforeKill && read(pipeEnds[0], &value, sizeof value) == sizeof value;
             ++seen) {
            acknowledged = value;
        }
        // Up to 3 ms more, so the kill can land anywhere within a write and not just after an
        // acknowledgement.
        usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        kill(child, SIGKILL);
        // Numbers sent before the kill are still in the pipe. The last of them is the newest write
        // that is known to have returned.
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            acknowledged = value;
        }
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The writer loops until it is killed, so an exit code means a failed store write (3) or a
        // failed pipe write (4).
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
        ASSERT_GT(acknowledged, 0);

        LogCapture capture;
        auto store = SqlitePrefsStore::Open(_dir.Path());
        ASSERT_NE(AsSqlite(store), nullptr);
        const int counter = store->GetInt("counter", -1);
        // The kill can fall between the counter's write and its acknowledgement, so after 45 both
        // 45 and 46 are right. Less would be a lost write.
        EXPECT_TRUE(counter == acknowledged || counter == acknowledged + 1)
            << counter << " vs " << acknowledged;
        // Holds even if the next number was under way, since that one goes to the neighbouring
        // cell; this cell is due again 20 numbers later.
        EXPECT_EQ(store->GetInt("cell." + std::to_string(acknowledged % 20), -1), acknowledged);
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        ASSERT_TRUE(AsideNames(_dir.Path()).empty());
    }
}

} // namespace
