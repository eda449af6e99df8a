/*
 * Runs the JSON manager in a small engine and checks which client it ends up with: the one named
 * by the settings, the one handed to its component, or none. The fixture puts a settings object
 * into the engine's resources, and tests that need a settings client fill it in before they make
 * the manager. The settings instance is reached through static calls and not through an engine, so
 * it has to be cleared before another engine's settings can count.
 */
#include "app/json/JsonManager.h"

#include "app/core/MarlinSettings.h"
#include "app/json/JsonTestTypes.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

namespace {

using json_test::Wallet;
using Marlin::JsonManager;

// Shared by the tests because several assert that this line is absent, and a mistyped copy would
// let those pass for the wrong reason.
constexpr const char* kNoClient = "JSON client wasn't assigned!";

class JsonManagerTest : public ::testing::Test {
protected:
    // The resources get the shared pointer, so what a test later changes in settings is what the
    // manager reads.
    void SetUp() override { engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, settings); }
    // Without this, the next test's manager could still see this test's settings.
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    engine::Engine engine;
    std::shared_ptr<Marlin::MarlinSettings> settings = std::make_shared<Marlin::MarlinSettings>();
};

TEST_F(JsonManagerTest, HotInstanceTakesTheSettingsClient) {
    auto client = std::make_shared<Marlin::FullJsonClient>();
    settings->json.client = client;
    engine::LogCapture log;
    // No manager exists yet, so this call makes one. The next line calls Instance again, and the
    // count of 1 below shows that the second call reused it.
    Marlin::IJsonManager& manager = JsonManager::Instance();
    EXPECT_EQ(&JsonManager::Instance(), &manager);
    EXPECT_EQ(log.Count("JsonManager wasn't created. Creating hot instance."), 1);
    EXPECT_NE(engine.persistentScene().Find("JsonManager_HOT_INSTANCE"), nullptr);
    EXPECT_EQ(manager.Client(), client.get());
    EXPECT_EQ(log.Count(kNoClient), 0);
    const Wallet wallet{3, {{"a", 1}}, {}};
    EXPECT_EQ(manager.Serialize(wallet), R"({"money":3,"piles":{"a":1},"tags":[]})");
    EXPECT_EQ(manager.Deserialize<Wallet>(*manager.Serialize(wallet)), wallet);
}

TEST_F(JsonManagerTest, WithoutAClientItLogsOnceAndConvertsNothing) {
    struct Case {
        const char* name;
        bool enabled;
        bool settingsClient;
    };
    // Two different causes must end the same way: a client is named but the settings are disabled,
    // or they are enabled and name nothing.
    for (const Case& c : {Case{"settings disabled", false, true}, Case{"settings name none", true, false}}) {
        SCOPED_TRACE(c.name);
        engine::Engine local;
        auto localSettings = std::make_shared<Marlin::MarlinSettings>();
        localSettings->json.enabled = c.enabled;
        localSettings->json.client = c.settingsClient ? std::make_shared<Marlin::FullJsonClient>() : nullptr;
        local.resources().Add(Marlin::MarlinSettings::ResourcesPath, localSettings);
        // Drops any settings already picked up, so that this pass looks them up in the local
        // engine.
        Marlin::MarlinSettings::SetInstance(nullptr);
        engine::LogCapture log;
        local.activeScene().CreateObject("JsonManager").AddComponent<JsonManager>();
        Marlin::IJsonManager& manager = JsonManager::Instance();
        EXPECT_EQ(manager.Client(), nullptr);
        EXPECT_FALSE(manager.Serialize(Wallet{}).has_value());
        // The text is well formed and holds money 5, so getting a default Wallet shows that
        // nothing was parsed.
        EXPECT_EQ(manager.Deserialize<Wallet>(R"({"money":5,"piles":{},"tags":[]})"), Wallet{});
        EXPECT_EQ(manager.Deserialize<int>("5"), 0);
        // One line for the whole pass, although one write and two reads were attempted.
        EXPECT_EQ(log.Count(kNoClient), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kNoClient));
        Marlin::MarlinSettings::SetInstance(nullptr);
    }
}

TEST_F(JsonManagerTest, ComponentClientStaysWhenTheSettingsNameNone) {
    auto own = std::make_shared<Marlin::SimpleJsonClient>();
    engine::LogCapture log;
    engine.activeScene().CreateObject("JsonManager").AddComponent<JsonManager>(own);
    EXPECT_EQ(JsonManager::Instance().Client(), own.get());
    EXPECT_EQ(log.Count(kNoClient), 0);
    // Stricter than the count above: with a manager already in the scene, the hot instance message
    // must not appear either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonManagerTest, SettingsClientReplacesTheComponentClientOnlyWhenEnabled) {
    auto own = std::make_shared<Marlin::SimpleJsonClient>();
    auto configured = std::make_shared<Marlin::FullJsonClient>();
    settings->json.client = configured;
    settings->json.enabled = false;
    auto& first = engine.activeScene().CreateObject("JsonManager").AddComponent<JsonManager>(own);
    EXPECT_EQ(first.Client(), own.get());
    // Must be gone before the next manager is added, or that one would be discarded as a second
    // manager. A delayed destroy would be too late.
    engine.DestroyImmediate(first.gameObject());

    settings->json.enabled = true;
    engine.activeScene().CreateObject("JsonManager").AddComponent<JsonManager>(own);
    EXPECT_EQ(JsonManager::Instance().Client(), configured.get());
}

TEST_F(JsonManagerTest, SecondManagerIsDiscardedWithoutItsSetUp) {
    auto& original = engine.activeScene()
                         .CreateObject("JsonManager")
                         .AddComponent<JsonManager>(std::make_shared<Marlin::FullJsonClient>());
    engine::LogCapture log;
    auto& copy = engine.activeScene().CreateObject("JsonManager");
    copy.AddComponent<JsonManager>(); // would log the missing client if it set itself up
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(log.Count(kNoClient), 0);
    // The plain reference is no longer usable once the step has destroyed the object, so the check
    // goes through a Ref.
    engine::Ref<engine::GameObject> copyRef(copy);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(copyRef.IsAlive());
    EXPECT_EQ(JsonManager::Registered(), &original);
}

} // namespace
