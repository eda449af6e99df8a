/*
 * Wraps an in-memory store in the logging store and checks the log file line by line against the
 * calls made. A write passes from the wrapper to FlakyStore, which takes or refuses it according
 * to the fixture's failing flag, and the log should hold one JSON line for the request and one for
 * the outcome. The tests read the log while the store is still open, so they also rely on lines
 * reaching the file as the calls return.
 */
#include "frontends/common/SaveLogPrefsStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A store that refuses every write while `failing`.
class FlakyStore final : public engine::PrefsStore {
public:
    // Points at the fixture's flag, so a test can switch failures on and off after the store has
    // been moved into the wrapper. It has to be set before the first write or delete, which
    // dereference it.
    bool* failing = nullptr;

    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key) override {
        if (!*failing) {
            if (auto found = _values.find(key); found != _values.end()) {
                _values.erase(found);
            }
        }
        // The outcome depends on the flag alone: deleting a key that is not there still counts as
        // a success.
        NoteWriteOutcome(!*failing);
    }
    void DeleteAll() override {
        if (!*failing) {
            _values.clear();
        }
        NoteWriteOutcome(!*failing);
    }

protected:
    bool Write(std::string_view key, const engine::PrefsValue& value) override {
        if (!*failing) {
            _values.insert_or_assign(std::string(key), value);
        }
        // Reported on refusal as well as on success, since writesFailing() in the tests must turn
        // true after a refused write and false again after the next one taken.
        NoteWriteOutcome(!*failing);
        return !*failing;
    }
    std::optional<engine::PrefsValue> Read(std::string_view key) const override {
        auto found = _values.find(key);
        return found != _values.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    // The transparent std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, engine::PrefsValue, std::less<>> _values;
};

class SaveLog : public ::testing::Test {
protected:
    SaveLog() {
        // The log sits one level down in a folder of its own, which is removed here and not made
        // again, so opening the store has to create it.
        path = std::filesystem::temp_directory_path() /
               ("warden-save-log-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
               "save.log";
        std::filesystem::remove_all(path.parent_path());
    }
    ~SaveLog() override { std::filesystem::remove_all(path.parent_path()); }

    // Each call wraps a new, empty FlakyStore: values do not carry over from one call to the next,
    // while the log file at path does.
    std::unique_ptr<frontend::SaveLogPrefsStore> Open() {
        auto inner = std::make_unique<FlakyStore>();
        inner->failing = &failing;
        std::string error;
        auto store = frontend::SaveLogPrefsStore::Open(std::move(inner), path, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // parse throws on text that is not JSON, so a torn or blank line fails the test.
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    std::filesystem::path path;
    bool failing = false;
};

TEST_F(SaveLog, LogsEveryWriteBeforeItAndItsOutcomeAfterIt) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("Money", 120));
    EXPECT_TRUE(store->SetFloat("Volume", 0.1f));
    EXPECT_TRUE(store->SetString("Name", "a\tb"));
    store->DeleteKey("Name");
    failing = true;
    EXPECT_FALSE(store->SetInt("Money", 7));
    EXPECT_TRUE(store->writesFailing());
    failing = false;
    store->DeleteAll();
    EXPECT_FALSE(store->writesFailing());

    // Six calls give twelve lines. The refused write is logged with its value 7 and then done
    // false. The float is expected as the double nearest to nothing but 0.1f itself, about
    // 0.100000001, which differs from the double 0.1.
    const std::vector<nlohmann::json> expected = {
        {{"set", "Money"}, {"int", 120}},
        {{"done", true}},
        {{"set", "Volume"}, {"float", static_cast<double>(0.1f)}},
        {{"done", true}},
        {{"set", "Name"}, {"string", "a\tb"}},
        {{"done", true}},
        {{"delete", "Name"}},
        {{"done", true}},
        {{"set", "Money"}, {"int", 7}},
        {{"done", false}},
        {{"deleteAll", true}},
        {{"done", true}},
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(SaveLog, WritesCarryTheGameTimeOnceAClockIsGiven) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Money", 1);
    double now = 12.5;
    // The clock holds now by reference, so the later assignment of 70.25 is what the next write
    // should log.
    store->SetClock([&now] { return now; });
    store->SetInt("BuyingZone_3_currentCost", 0);
    now = 70.25;
    store->SetFloat("Volume", 0.5f);
    store->DeleteKey("Volume");

    const std::vector<nlohmann::json> lines = Lines();
    // Four calls of two lines each: even indexes hold the requests, odd ones the outcomes, so
    // lines[4] is the write of Volume.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_FALSE(lines[0].contains("t")); // no clock yet
    EXPECT_EQ(lines[2], (nlohmann::json{{"set", "BuyingZone_3_currentCost"}, {"int", 0}, {"t", 12.5}}));
    EXPECT_EQ(lines[4].value("t", -1.0), 70.25); // read at the write, not when the clock was set
    EXPECT_EQ(lines[5], (nlohmann::json{{"done", true}}));
}

TEST_F(SaveLog, ReadsGoToTheWrappedStoreAndARefusedWriteKeepsTheOldValue) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetInt("Money", 120);
    store->SetFloat("Volume", 0.5f);
    failing = true;
    store->SetInt("Money", 7);
    EXPECT_EQ(store->GetInt("Money"), 120);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store->GetString("Volume", "none"), "none"); // another type reads as the default
    EXPECT_TRUE(store->HasKey("Money"));
}

TEST_F(SaveLog, AppendsAcrossRunsAndRefusesAFileItCannotOpen) {
    // The temporary store is destroyed at the end of the statement, so the second one opens a log
    // that is already closed and must add to it: two writes, four lines.
    Open()->SetInt("Money", 1);
    Open()->SetInt("Money", 2);
    EXPECT_EQ(Lines().size(), 4u);

    std::string error;
    // Folders cannot be created under /proc, even by root, so this fails whatever user runs the
    // test.
    auto refused =
        frontend::SaveLogPrefsStore::Open(std::make_unique<FlakyStore>(), "/proc/warden/save.log", error);
    EXPECT_EQ(refused, nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
