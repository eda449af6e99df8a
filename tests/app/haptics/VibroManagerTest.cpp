#include "app/haptics/VibroManager.h"

#include "app/core/MarlinSettings.h"
#include "app/haptics/HapticPatterns.h"
#include "app/haptics/HapticsVibroClient.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/resources/ResourceStore.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::HapticPreset;
using Marlin::HapticsVibroClient;
using Marlin::VibroManager;
using Marlin::VibroType;

constexpr const char* kInitialized = "Marlin -> Vibration -> HapticsVibroClient -> Haptic initialized.";

// Settings with a haptics client, registered with the given engine.
std::shared_ptr<HapticsVibroClient> InstallSettings(engine::Engine& engine, bool enabled = true,
                                                    bool withClient = true) {
    auto settings = std::make_shared<Marlin::MarlinSettings>();
    // Without a client the result is null, and so is the settings field; otherwise caller and
    // settings share one client, so tests can inspect the one the manager uses.
    auto client = withClient ? std::make_shared<HapticsVibroClient>() : nullptr;
    settings->vibro.enabled = enabled;
    settings->vibro.client = client;
    engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, settings);
    return client;
}

class Haptics : public ::testing::Test {
protected:
    void SetUp() override { backend = std::make_shared<engine::RecordingHapticsBackend>(); }
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    std::shared_ptr<engine::RecordingHapticsBackend> backend;
};

TEST_F(Haptics, FreshInstallStartsOnStoresOneAndInitialisesTheClientOnce) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    auto client = InstallSettings(engine);
    engine::LogCapture log;
    Marlin::IVibroManager& manager = VibroManager::Instance();
    EXPECT_EQ(&VibroManager::Instance(), &manager);
    EXPECT_EQ(log.Count("VibroManager wasn't created. Creating hot instance."), 1);
    EXPECT_NE(engine.persistentScene().Find("VibroManager_HOT_INSTANCE"), nullptr);
    EXPECT_TRUE(manager.Enabled());
    EXPECT_TRUE(client->Enabled());
    EXPECT_EQ(engine.prefs().GetInt(VibroManager::EnabledKey, -1), 1);
    EXPECT_EQ(log.Count(kInitialized), 1);
    EXPECT_EQ(backend->initializeCount, 1);
}

TEST_F(Haptics, StoredSwitchIsRestoredAtStartUp) {
    struct Case {
        std::optional<int> stored;
        bool enabled;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        engine::Engine engine;
        engine.SetHaptics(backend);
        auto client = InstallSettings(engine);
        if (c.stored) {
            engine.prefs().SetInt(VibroManager::EnabledKey, *c.stored);
        }
        engine.activeScene().CreateObject("VibroManager").AddComponent<VibroManager>();
        EXPECT_EQ(VibroManager::Instance().Enabled(), c.enabled);
        EXPECT_EQ(client->Enabled(), c.enabled);
        EXPECT_EQ(engine.prefs().GetInt(VibroManager::EnabledKey, -1), c.enabled ? 1 : 0);
    }
}

TEST_F(Haptics, SwitchSurvivesARestartOfTheEngineOnTheSameStore) {
    prefs_test::TempDirectory directory;
    {
        engine::Engine engine;
        engine.SetHaptics(backend);
        engine.SetPrefs(engine::SqlitePrefsStore::Open(directory.Path()));
        InstallSettings(engine);
        VibroManager::Instance().SetEnabled(false);
    }
    Marlin::MarlinSettings::SetInstance(nullptr);
    {
        engine::Engine engine;
        engine.SetHaptics(backend);
        engine.SetPrefs(engine::SqlitePrefsStore::Open(directory.Path()));
        auto client = InstallSettings(engine);
        EXPECT_FALSE(VibroManager::Instance().Enabled());
        EXPECT_FALSE(client->Enabled());
        VibroManager::Instance().Call(VibroType::ImpactHeavy);
        EXPECT_TRUE(backend->played.empty());
    }
}

TEST_F(Haptics, EveryWriteStoresTheKeyAndRaisesOnce) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    InstallSettings(engine);
    Marlin::IVibroManager& manager = VibroManager::Instance();
    std::vector<bool> raised;
    manager.OnEnabled.Subscribe([&](bool value) { raised.push_back(value); });
    engine.prefs().DeleteKey(VibroManager::EnabledKey);
    manager.SetEnabled(true); // the value it already has
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(engine.prefs().GetInt(VibroManager::EnabledKey, -1), 1);
    manager.SetEnabled(false);
    manager.SetEnabled(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(engine.prefs().GetInt(VibroManager::EnabledKey, -1), 0);
}

TEST_F(Haptics, SwitchOffPlaysNothingAndOnAgainPlaysTheNextCall) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    InstallSettings(engine);
    Marlin::IVibroManager& manager = VibroManager::Instance();
    manager.SetEnabled(false);
    manager.Call(VibroType::ImpactHeavy);
    EXPECT_TRUE(backend->played.empty());
    manager.SetEnabled(true);
    manager.Call(VibroType::ImpactHeavy);
    EXPECT_EQ(backend->played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
}

TEST_F(Haptics, EachTypePlaysItsPreset) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    InstallSettings(engine);
    const std::pair<VibroType, HapticPreset> table[] = {
        {VibroType::ImpactSoft, HapticPreset::SoftImpact},
        {VibroType::ImpactLight, HapticPreset::LightImpact},
        {VibroType::ImpactMedium, HapticPreset::MediumImpact},
        {VibroType::ImpactHeavy, HapticPreset::HeavyImpact},
        {VibroType::ImpactRigid, HapticPreset::RigidImpact},
        {VibroType::NotificationSuccess, HapticPreset::Success},
        {VibroType::NotificationWarning, HapticPreset::Warning},
        {VibroType::NotificationError, HapticPreset::Failure},
        {VibroType::Selection, HapticPreset::Selection},
    };
    for (const auto& [type, preset] : table) {
        SCOPED_TRACE(Marlin::ToString(type));
        backend->played.clear();
        VibroManager::Instance().Call(type);
        EXPECT_EQ(backend->played, std::vector<HapticPreset>{preset});
    }
    backend->played.clear();
    VibroManager::Instance().Call(static_cast<VibroType>(9));
    VibroManager::Instance().Call(static_cast<VibroType>(-1));
    EXPECT_TRUE(backend->played.empty());
}

TEST_F(Haptics, DebugModeWritesALinePerCall) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    auto client = InstallSettings(engine);
    Marlin::IVibroManager& manager = VibroManager::Instance();
    engine::LogCapture log;
    manager.Call(VibroType::ImpactLight);
    EXPECT_TRUE(log.Lines().empty()); // no debug mode, no line

    client->SetDebugMode(true);
    manager.Call(VibroType::ImpactLight);
    manager.Call(static_cast<VibroType>(42));
    manager.SetEnabled(false);
    manager.Call(VibroType::NotificationError);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text,
              "Marlin -> Vibration -> HapticsVibroClient -> Haptic feedback 'ImpactLight'");
    EXPECT_EQ(log.Lines()[1].text, "Marlin -> Vibration -> HapticsVibroClient -> Haptic feedback '42'");
    EXPECT_EQ(log.Lines()[2].text,
              "Marlin -> Vibration -> HapticsVibroClient -> Haptic disabled 'NotificationError'");
    EXPECT_EQ(backend->played,
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::LightImpact}));
}

TEST_F(Haptics, WithoutAClientTheSwitchStillPersistsAndRaisesButNothingPlays) {
    struct Case {
        const char* name;
        bool settingsEnabled;
        bool withClient;
    };
    for (const Case& c : {Case{"settings disabled", false, true}, Case{"no client", true, false}}) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine.SetHaptics(backend);
        engine::LogCapture log;
        auto client = InstallSettings(engine, c.settingsEnabled, c.withClient);
        Marlin::IVibroManager& manager = VibroManager::Instance();
        int raised = 0;
        manager.OnEnabled.Subscribe([&](bool) { ++raised; });
        manager.SetEnabled(false);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(engine.prefs().GetInt(VibroManager::EnabledKey, -1), 0);
        manager.SetEnabled(true);
        manager.Call(VibroType::ImpactMedium);
        EXPECT_TRUE(backend->played.empty());
        EXPECT_EQ(backend->initializeCount, 0);
        EXPECT_EQ(log.Count(kInitialized), 0);
        EXPECT_EQ(VibroManager::Registered()->Client(), nullptr);
    }
}

TEST_F(Haptics, WithNoBackendNothingPlaysAndNothingIsReported) {
    engine::Engine engine;
    InstallSettings(engine);
    engine::LogCapture log;
    VibroManager::Instance().Call(VibroType::ImpactHeavy);
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

TEST_F(Haptics, BackendInstalledAfterStartUpIsInitialisedBeforeItsFirstPreset) {
    engine::Engine engine;
    InstallSettings(engine);
    VibroManager::Instance();
    auto late = std::make_shared<engine::RecordingHapticsBackend>();
    engine.SetHaptics(late);
    EXPECT_EQ(late->initializeCount, 0);
    VibroManager::Instance().Call(VibroType::Selection);
    VibroManager::Instance().Call(VibroType::Selection);
    EXPECT_EQ(late->initializeCount, 1);
    EXPECT_EQ(late->played, (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Selection}));
}

TEST_F(Haptics, SecondManagerIsDiscardedAndTheRegisteredOneKeepsItsClient) {
    engine::Engine engine;
    engine.SetHaptics(backend);
    InstallSettings(engine);
    auto& original = engine.activeScene().CreateObject("VibroManager").AddComponent<VibroManager>();
    auto& copy = engine.activeScene().CreateObject("VibroManager");
    engine::LogCapture log;
    copy.AddComponent<VibroManager>();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(log.Count(kInitialized), 0); // the newcomer runs no set-up
    engine::Ref<engine::GameObject> copyRef(copy);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(copyRef.IsAlive());
    EXPECT_EQ(VibroManager::Registered(), &original);
}

TEST(HapticPatterns, EveryPresetHasAPulseWithinTheMotorRange) {
    // The loop covers values from 0 through Selection; a preset numbered after Selection would
    // escape it.
    for (int i = 0; i <= static_cast<int>(HapticPreset::Selection); ++i) {
        const Marlin::RumblePattern pattern = Marlin::RumblePatternFor(static_cast<HapticPreset>(i));
        SCOPED_TRACE(i);
        EXPECT_GT(pattern.durationMs, 0);
        // One motor may be at zero, but not both, or the pattern could not be felt.
        EXPECT_GT(pattern.lowFrequency + pattern.highFrequency, 0.0f);
        EXPECT_LE(pattern.lowFrequency, 1.0f);
        EXPECT_LE(pattern.highFrequency, 1.0f);
        EXPECT_GE(pattern.lowFrequency, 0.0f);
        EXPECT_GE(pattern.highFrequency, 0.0f);
    }
    // The heavy impact is the strongest impact, and a notification outlasts every impact.
    const auto heavy = Marlin::RumblePatternFor(HapticPreset::HeavyImpact);
    const auto light = Marlin::RumblePatternFor(HapticPreset::LightImpact);
    EXPECT_GT(heavy.lowFrequency, light.lowFrequency);
    EXPECT_GT(Marlin::RumblePatternFor(HapticPreset::Success).durationMs, heavy.durationMs);
}

TEST(HapticPatterns, StrengthBecomesAMotorMagnitude) {
    // Strength is clamped to 0 to 1 and scaled to 65535 with rounding: 0.5 gives 32767.5 and so
    // 32768, 1.7 gives 65535 and -0.3 gives 0. NaN must become 0 before the conversion, because
    // converting NaN to an integer is undefined.
    const std::pair<float, std::uint16_t> table[] = {
        {0.0f, 0}, {1.0f, 65535}, {0.5f, 32768}, {-0.3f, 0}, {1.7f, 65535}, {NAN, 0},
    };
    for (const auto& [strength, magnitude] : table) {
        EXPECT_EQ(Marlin::RumbleMagnitude(strength), magnitude) << strength;
    }
}

} // namespace
