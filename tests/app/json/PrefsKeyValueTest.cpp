/*
 * Exercises a typed value kept in the engine's preferences as JSON text. Setting a value sends it
 * through the JSON manager's client into a string under the key, and reading sends that string
 * back the same way, so a manager with a client must be in the scene before a test touches a
 * value. The tests then look at both ends, the raw stored string and the typed result, including
 * missing, damaged and unwritable data.
 */
#include "app/json/PrefsKeyValue.h"

#include "app/core/MarlinSettings.h"
#include "app/json/JsonTestTypes.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

namespace {

using Driftwood::Utils::PrefsKeyValue;
using json_test::Wallet;

// A JSON service with the given client, as the settings would name it.
class JsonKeyValue : public ::testing::Test {
protected:
    // The settings must be in the resources before the component is added, because the manager
    // takes its client from them. The component gets no client of its own, so the settings are the
    // only source.
    void UseClient(std::shared_ptr<Marlin::JsonClient> client) {
        auto settings = std::make_shared<Marlin::MarlinSettings>();
        settings->json.client = std::move(client);
        engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, settings);
        engine.activeScene().CreateObject("JsonManager").AddComponent<Marlin::JsonManager>();
    }
    void SetUp() override { UseClient(std::make_shared<Marlin::FullJsonClient>()); }
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    engine::Engine engine;
};

TEST_F(JsonKeyValue, StoresTheClientsTextAndReadsItBack) {
    PrefsKeyValue<Wallet> value("Wallet");
    std::vector<Wallet> changes;
    value.OnPrefsValueChanged().Subscribe([&](Wallet w) { changes.push_back(w); });
    const Wallet wallet{20, {{"reception", 100}}, {"x"}};
    value.SetPrefsValue(wallet);
    EXPECT_EQ(engine.prefs().GetString("Wallet"), R"({"money":20,"piles":{"reception":100},"tags":["x"]})");
    EXPECT_EQ(changes, std::vector<Wallet>{wallet});
    EXPECT_TRUE(value.HasValue());
    EXPECT_EQ(value.PrefsValue(), wallet);
    // A second object on the same key starts out with the stored value as its working copy,
    // without a call to PrefsValue first.
    EXPECT_EQ(PrefsKeyValue<Wallet>("Wallet").TempValue(), wallet);
}

TEST_F(JsonKeyValue, MissingKeyReadsTheDefaultText) {
    EXPECT_EQ(PrefsKeyValue<Wallet>("W", R"({"money":15,"piles":{},"tags":[]})").PrefsValue().money, 15);
    // Without a default the store's fallback, empty text, reads as a new value, quietly.
    engine::LogCapture log;
    // The same default text as above, but the false switches it off, so money reads 0 and not 15.
    EXPECT_EQ(PrefsKeyValue<Wallet>("W", R"({"money":15,"piles":{},"tags":[]})", false).PrefsValue(),
              Wallet{});
    EXPECT_EQ(PrefsKeyValue<Wallet>().PrefsValue(), Wallet{});
    EXPECT_EQ(PrefsKeyValue<Wallet>().KeyID(), "SomeJson");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonKeyValue, MalformedStoredTextReadsAsANewValueWithTheClientsError) {
    // Written straight to the store, since no client would produce this text.
    engine.prefs().SetString("W", "{\"money\":");
    engine::LogCapture log;
    EXPECT_EQ(PrefsKeyValue<Wallet>("W").PrefsValue(), Wallet{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Marlin -> Json -> FullJsonClient -> Malformed JSON"));
    EXPECT_EQ(engine.prefs().GetString("W"), "{\"money\":"); // left for the player's next save
}

TEST_F(JsonKeyValue, ValueTheClientCannotWriteIsNotStored) {
    PrefsKeyValue<Wallet> value("W");
    // Stores a good value first, so there is something that the failed save must leave alone. The
    // subscription comes after it, which keeps this change out of the count.
    value.SetPrefsValue(Wallet{1, {}, {}});
    int changes = 0;
    value.OnPrefsValueChanged().Subscribe([&](const Wallet&) { ++changes; });
    engine::LogCapture log;
    value.SetPrefsValue(Wallet{2, {}, {"\xFF"}}); // not UTF-8
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(value.PrefsValue().money, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Driftwood -> PrefsKeyValue -> 'W' not saved"));
}

TEST_F(JsonKeyValue, DeleteValueRemovesTheKeyAndKeepsTheWorkingCopy) {
    PrefsKeyValue<std::vector<int>> value("Beds", "[0]");
    value.SetPrefsValue({1, 2});
    value.DeleteValue();
    EXPECT_FALSE(value.HasValue());
    EXPECT_EQ(value.TempValue(), (std::vector<int>{1, 2}));
    // With the key gone, reading falls back to the default text "[0]", while the working copy
    // checked above still holds 1 and 2.
    EXPECT_EQ(value.PrefsValue(), std::vector<int>{0});
}

TEST_F(JsonKeyValue, TheSimpleClientStoresTheFieldList) {
    // The manager from SetUp has to go first, or the new one would be discarded as a second. It is
    // found in the persistent scene although it was created in the active one.
    engine.DestroyImmediate(*engine.persistentScene().Find("JsonManager"));
    UseClient(std::make_shared<Marlin::SimpleJsonClient>());
    PrefsKeyValue<json_test::Bed> bed("Bed");
    bed.SetTempValue({3, true});
    bed.SaveTempValue();
    // Bed has a field list but no library conversion, so this text also shows that the simple
    // client has taken over.
    EXPECT_EQ(engine.prefs().GetString("Bed"), R"({"number":3,"taken":true})");
    EXPECT_EQ(PrefsKeyValue<json_test::Bed>("Bed").PrefsValue(), (json_test::Bed{3, true}));
}

} // namespace
