/*
 * Checks typed wrappers around one key of a preferences store, each with a stored value, a working
 * copy and events. Most tests use a fixture whose engine supplies the store: a wrapper is built
 * from a key and finds the store through the current engine. The tests write through a wrapper and
 * look in the store, or the other way round, and compare a journal of events to pin their order. A
 * separate suite covers the case where there is no engine and so no store.
 */
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "utils/PrefsKeyValues.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace Driftwood::Utils;

// Records the events of a key-value in the order they arrive.
template <class KeyValue>
std::vector<std::string>& Watch(KeyValue& value, std::vector<std::string>& journal) {
    // The handlers keep the journal by reference, so it must outlive every later write to the
    // value. Their `auto` parameter lets one helper serve every value type.
    value.OnPrefsValueChanged().Subscribe(
        [&](auto v) { journal.push_back("prefs " + ::testing::PrintToString(v)); });
    value.OnTempValueChanged().Subscribe(
        [&](auto v) { journal.push_back("temp " + ::testing::PrintToString(v)); });
    value.OnTempValueSaved().Subscribe([&] { journal.push_back("saved"); });
    return journal;
}

class KeyValues : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound once, after the engine it comes from, so the order of these members matters. It does
    // not follow a later SetPrefs; a test that swaps the store has to ask the engine again.
    engine::PrefsStore& store = engine.prefs();
    std::vector<std::string> journal;
};

TEST_F(KeyValues, FreshIntAndBoolShareTheDefaultKey) {
    PrefsKeyValueInt number;
    PrefsKeyValueBool flag;
    EXPECT_EQ(number.KeyID(), "SomeInt");
    EXPECT_EQ(flag.KeyID(), "SomeInt");
    EXPECT_EQ(number.PrefsValue(), 0);
    EXPECT_FALSE(flag.PrefsValue());
    // Both wrappers address the same integer entry, so a stored 1 reads as true through the flag
    // and a false written by the flag reads as 0 through the number.
    number.SetPrefsValue(1);
    EXPECT_TRUE(flag.PrefsValue());
    flag.SetPrefsValue(false);
    EXPECT_EQ(number.PrefsValue(), 0);
    EXPECT_EQ(PrefsKeyValueFloat().KeyID(), "SomeFloat");
    EXPECT_EQ(PrefsKeyValueString().KeyID(), "SomeString");
}

TEST_F(KeyValues, TempValueIsCommittedOnlyBySave) {
    PrefsKeyValueInt value("Cells");
    Watch(value, journal);
    value.SetTempValue(5);
    EXPECT_FALSE(store.HasKey("Cells"));
    EXPECT_EQ(value.PrefsValue(), 0);
    EXPECT_EQ(value.TempValue(), 5);
    value.SaveTempValue();
    EXPECT_EQ(store.GetInt("Cells", -1), 5);
    // Saving goes through the ordinary prefs write, so "prefs 5" comes before "saved", and the
    // working copy raises no second temp event.
    EXPECT_EQ(journal, (std::vector<std::string>{"temp 5", "prefs 5", "saved"}));
}

TEST_F(KeyValues, PrefsWriteSetsTheWorkingCopyQuietlyAndEveryWriteRaises) {
    PrefsKeyValueInt value("Cells");
    Watch(value, journal);
    value.SetPrefsValue(7);
    EXPECT_EQ(value.TempValue(), 7);
    value.SetPrefsValue(7);
    // There is no "temp 7" although the working copy has changed, and the second write of the same
    // 7 raises again because equal values are not filtered.
    EXPECT_EQ(journal, (std::vector<std::string>{"prefs 7", "prefs 7"}));
}

TEST_F(KeyValues, FirstTempReadTakesTheStoredValue) {
    store.SetInt("Cells", 3);
    PrefsKeyValueInt value("Cells");
    EXPECT_FALSE(value.HasTempValue());
    EXPECT_EQ(value.TempValue(), 3);
    store.SetInt("Cells", 4); // the working copy is held from now on
    EXPECT_EQ(value.TempValue(), 3);
    EXPECT_EQ(value.PrefsValue(), 4);
}

TEST_F(KeyValues, BoolIsTrueOnlyForAStoredOne) {
    const std::pair<int, bool> table[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // The default is true so that each false in the table must come from the stored number. Only
    // exactly 1 counts as true; 2 and -1 do not, unlike in a C++ conversion to bool.
    PrefsKeyValueBool flag("Flag", true);
    for (const auto& [stored, expected] : table) {
        store.SetInt("Flag", stored);
        EXPECT_EQ(flag.PrefsValue(), expected) << stored;
    }
    store.DeleteKey("Flag");
    EXPECT_TRUE(flag.PrefsValue()); // the default
    flag.SetPrefsValue(true);
    EXPECT_EQ(store.GetInt("Flag", -1), 1);
}

TEST_F(KeyValues, DefaultAppliesOnlyWhenAsked) {
    struct Case {
        bool hasDefault;
        int intValue;
        float floatValue;
        std::string stringValue;
        bool boolValue;
    };
    // Nothing has been written to these keys, so each read falls back: to 9, for instance, when
    // the default is enabled and to 0 when it is not. The second case reuses the keys of the
    // first, so it would also fail if reading a default stored it.
    for (const Case& c : {Case{true, 9, 2.5f, "none", true}, Case{false, 0, 0.0f, "", false}}) {
        SCOPED_TRACE(c.hasDefault);
        EXPECT_EQ(PrefsKeyValueInt("I", 9, c.hasDefault).PrefsValue(), c.intValue);
        EXPECT_EQ(PrefsKeyValueFloat("F", 2.5f, c.hasDefault).PrefsValue(), c.floatValue);
        EXPECT_EQ(PrefsKeyValueString("S", "none", c.hasDefault).PrefsValue(), c.stringValue);
        EXPECT_EQ(PrefsKeyValueBool("B", true, c.hasDefault).PrefsValue(), c.boolValue);
    }
    // A key of another type reads as missing.
    store.SetString("I", "9");
    EXPECT_EQ(PrefsKeyValueInt("I", 4).PrefsValue(), 4);
}

TEST_F(KeyValues, DeleteKeepsTheWorkingCopyWhilePrefsReadsTheDefault) {
    PrefsKeyValueString name("Name", "Guest");
    name.SetPrefsValue("Warden");
    EXPECT_TRUE(name.HasValue());
    name.DeleteValue();
    EXPECT_FALSE(name.HasValue());
    EXPECT_FALSE(store.HasKey("Name"));
    // Deleting touches the store alone. The working copy still holds the last written name, so a
    // later save could bring it back.
    EXPECT_EQ(name.TempValue(), "Warden");
    EXPECT_EQ(name.PrefsValue(), "Guest");
}

TEST_F(KeyValues, FloatsAreStoredBitForBit) {
    PrefsKeyValueFloat value("Volume");
    // The values are a fraction with no exact binary form, negative zero, a denormal and one close
    // to the float maximum; a detour through decimal text could lose any of them.
    for (float f : {0.1f, -0.0f, 1e-40f, 3.4e38f}) {
        value.SetPrefsValue(f);
        const float read = value.PrefsValue();
        // Compared as bytes because `==` treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&read, &f, sizeof f), 0) << f;
        // A new wrapper has no working copy yet, so this read has to come from the store.
        EXPECT_EQ(PrefsKeyValueFloat("Volume").TempValue(), f);
    }
}

TEST_F(KeyValues, AnExplicitStoreIsUsedInsteadOfTheEngines) {
    // Declared before the wrapper, which is given a plain pointer to it, so that it is destroyed
    // after the wrapper.
    engine::MemoryPrefsStore other;
    PrefsKeyValueInt value("Cells");
    value.SetStore(&other);
    value.SetPrefsValue(8);
    EXPECT_EQ(other.GetInt("Cells", -1), 8);
    EXPECT_FALSE(store.HasKey("Cells"));
}

TEST_F(KeyValues, TheStoreIsLookedUpOnEveryAccess) {
    PrefsKeyValueInt value("Cells");
    value.SetPrefsValue(1);
    engine.SetPrefs(std::make_unique<engine::MemoryPrefsStore>()); // the front end hands over another
    // The new store is empty, so the 1 written to the former one is gone and the default 0 is
    // read.
    EXPECT_EQ(value.PrefsValue(), 0);
    value.SetPrefsValue(2);
    EXPECT_EQ(engine.prefs().GetInt("Cells", -1), 2);
}

TEST(KeyValuesWithoutEngine, ReadDefaultsDropWritesAndSayItOnce) {
    // A leftover engine would supply a store and make the rest meaningless, so the test stops here
    // in that case.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    engine::LogCapture log;
    PrefsKeyValueInt value("Cells", 6);
    int raised = 0;
    value.OnPrefsValueChanged().Subscribe([&](int) { ++raised; });
    EXPECT_EQ(value.PrefsValue(), 6);
    value.SetPrefsValue(3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(value.PrefsValue(), 6);
    // Two reads and a write found no store, yet the message appears once for the wrapper and not
    // once per access.
    EXPECT_EQ(log.Count("Driftwood -> PrefsKeyValue -> No preferences store for 'Cells'"), 1);
}

} // namespace
