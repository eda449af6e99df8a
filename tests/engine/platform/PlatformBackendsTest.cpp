/*
 * Installs a full set of backends into an engine, checks that each slot uses what was given, and
 * then installs an empty list to see the defaults return.
 */
#include "engine/platform/PlatformBackends.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/LoopbackAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(PlatformBackends, OneListFillsEverySlotAndAnEmptyOneLeavesTheStandIns) {
    engine::Engine engine;
    auto prefs = std::make_unique<engine::MemoryPrefsStore>();
    // Remembered before the move below, because the unique_ptr is empty afterwards and only the
    // address can show which store is in use.
    engine::PrefsStore* prefsInstalled = prefs.get();
    auto haptics = std::make_shared<engine::RecordingHapticsBackend>();
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::InstallBackends(engine, {.prefs = std::move(prefs),
                                     .audio = engine::LoopbackAudioBackend::Open(),
                                     .haptics = haptics,
                                     .urlOpener = opener});
    EXPECT_EQ(&engine.prefs(), prefsInstalled);
    EXPECT_EQ(engine.System<engine::AudioSystem>().backend().name(), "OpenAL loopback");
    EXPECT_EQ(haptics->initializeCount, 0); // not before its first use
    // This first call is what initialises the backend; the second one must not do so again.
    ASSERT_EQ(engine.haptics(), haptics.get());
    engine.haptics();
    EXPECT_EQ(haptics->initializeCount, 1);
    EXPECT_TRUE(engine.OpenURL("https://example.com"));
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.com"});

    engine.prefs().SetInt("kept", 1);
    // The key set just before disappears because the store itself is replaced.
    engine::InstallBackends(engine, {});
    EXPECT_FALSE(engine.prefs().HasKey("kept"));
    EXPECT_EQ(engine.System<engine::AudioSystem>().backend().name(), "null");
    EXPECT_EQ(engine.haptics(), nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(engine.OpenURL("https://example.com"));
    // Readable still, since the test shares ownership of the opener that was removed.
    EXPECT_EQ(opener->opened.size(), 1u);
}

} // namespace
