// The behaviour every preferences backend shares, run over each backend.

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <memory>

namespace {

using namespace prefs_test;
using engine::PrefsStore;

struct MemoryBackend {
    using Type = engine::MemoryPrefsStore;
    // The directory goes unused; the parameter is there so that the fixture can call Make the same
    // way for both backends.
    static std::unique_ptr<PrefsStore> Make(const fs::path&) { return std::make_unique<Type>(); }
};

struct SqliteBackend {
    using Type = engine::SqlitePrefsStore;
    static std::unique_ptr<PrefsStore> Make(const fs::path& dir) { return Type::Open(dir); }
};

// Runs each typed test once per backend, with a new directory and store for every test. The tests
// see only the PrefsStore interface, so an expectation added here has to hold for both backends.
template <typename Backend> class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _store = Backend::Make(_dir.Path());
        // A SQLite store that fell back to memory would pass every case here without testing it.
        ASSERT_NE(dynamic_cast<typename Backend::Type*>(_store.get()), nullptr);
    }

    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the store is gone before its directory is removed.
    TempDirectory _dir;
    std::unique_ptr<PrefsStore> _store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    // Supplies the readable suffix in test names, such as PrefsStoreTest/Sqlite, in place of a
    // bare index. Anything that is not MemoryBackend is labelled Sqlite, so another backend needs
    // its own case here.
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefsStoreTest, Backends, BackendNames);

TYPED_TEST(PrefsStoreTest, EveryTypeReadsBackExactly) {
    // All writes first, so that keys differing only in case or a trailing space must not collide.
    for (const Sample& sample : Samples()) {
        // The fixture is a template base here, so its members are reached through this->; a plain
        // _store would not be found.
        Store(*this->_store, sample);
    }
    for (const Sample& sample : Samples()) {
        ExpectReadsBack(*this->_store, sample);
    }
    // A default-constructed view has no data pointer at all; it still names the empty key.
    this->_store->SetInt(std::string_view(), 77);
    // The samples already stored a string under the empty key, so reading 77 also shows that the
    // null view replaced that entry and did not create another.
    EXPECT_EQ(this->_store->GetInt("", kIntDefault), 77);
}

TYPED_TEST(PrefsStoreTest, MissingKeyGivesTheDefault) {
    PrefsStore& store = *this->_store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Without a second argument the getters fall back to zero or an empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
}

TYPED_TEST(PrefsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    PrefsStore& store = *this->_store;
    for (const Sample& sample : Samples()) {
        // The key is cut to 40 characters because one sample's key is 300 long and would swamp the
        // failure message.
        SCOPED_TRACE("key '" + sample.key.substr(0, 40) + "'");
        Store(store, sample);
        if (!std::holds_alternative<int>(sample.value)) {
            EXPECT_EQ(store.GetInt(sample.key, kIntDefault), kIntDefault);
        }
        if (!std::holds_alternative<float>(sample.value)) {
            EXPECT_EQ(store.GetFloat(sample.key, kFloatDefault), kFloatDefault);
        }
        if (!std::holds_alternative<std::string>(sample.value)) {
            EXPECT_EQ(store.GetString(sample.key, kStringDefault), kStringDefault);
        }
    }
}

// Tries all nine pairs of old and new type. Where both types match, as with 5 then -9, only the
// value changes; where they differ, the old type must vanish as well.
TYPED_TEST(PrefsStoreTest, WritingAgainReplacesValueAndType) {
    const engine::PrefsValue firsts[] = {5, 2.5f, std::string("first")};
    const engine::PrefsValue seconds[] = {-9, -1.25f, std::string("second")};
    PrefsStore& store = *this->_store;
    for (const auto& first : firsts) {
        for (const auto& second : seconds) {
            // The key joins the two variant indices, so each pair writes to its own key and cannot
            // be helped or spoiled by an earlier pair.
            const std::string key = "key" + std::to_string(first.index()) + std::to_string(second.index());
            SCOPED_TRACE(key);
            Store(store, {key, first});
            Store(store, {key, second});
            ExpectReadsBack(store, {key, second});
            // The old type's getter no longer sees a value.
            if (std::holds_alternative<int>(first) && !std::holds_alternative<int>(second)) {
                EXPECT_EQ(store.GetInt(key, kIntDefault), kIntDefault);
            }
            if (std::holds_alternative<float>(first) && !std::holds_alternative<float>(second)) {
                EXPECT_EQ(store.GetFloat(key, kFloatDefault), kFloatDefault);
            }
            if (std::holds_alternative<std::string>(first) && !std::holds_alternative<std::string>(second)) {
                EXPECT_EQ(store.GetString(key, kStringDefault), kStringDefault);
            }
        }
    }
}

TYPED_TEST(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    PrefsStore& store = *this->_store;
    store.SetInt("coins", 40);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Block C");

    store.DeleteKey("volume");
    // Deleting a key that was never stored must be harmless; the checks below would show if it
    // disturbed the other entries.
    store.DeleteKey("never-set");

    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetFloat("volume", 9.0f), 9.0f);
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetString("name"), "Block C");

    // The deleted key held a float, and writing an int to it shows that the name can be used again
    // with another type.
    store.SetInt("volume", 3);
    EXPECT_EQ(store.GetInt("volume"), 3);
}

TYPED_TEST(PrefsStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    PrefsStore& store = *this->_store;
    for (const Sample& sample : Samples()) {
        Store(store, sample);
    }
    store.DeleteAll();
    for (const Sample& sample : Samples()) {
        EXPECT_FALSE(store.HasKey(sample.key)) << sample.key.substr(0, 40);
    }
    // An emptied store must still accept writes, not just report its keys as gone.
    store.SetString("after", "still works");
    EXPECT_EQ(store.GetString("after"), "still works");
}

TYPED_TEST(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore& store = *this->_store;
    store.SetFloat("speed", 1.5f);
    // Created after the valid write, so the single line expected below belongs to the refused one.
    engine::LogCapture capture;
    store.SetFloat("speed", NAN);
    // No default is passed, so a lost entry would read as 0 and fail against 1.5.
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'speed'"));
}

} // namespace
