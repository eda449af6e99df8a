/*
 * Checks that mute and volume of the global, music and default layers are restored from the
 * engine's preference store at start-up and saved again on change. A test builds its own engine,
 * starts the services, then compares what the layers hold with what the store holds under the
 * manager's keys. The order matters: values to be restored must be in the store before the
 * settings manager exists, because it reads them as it comes up. The last tests cover a manager
 * made on demand and a restart on a store kept on disk.
 */
#include "app/audio/AudioSettingsManager.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioGroupManager.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Marlin::AudioGroupManager;
using Marlin::AudioSettingsManager;
namespace ext = Marlin::AudioContainerExtensions;

// The fresh-install test walks this list, so a persisted key that is missing here would go
// unchecked without any failure.
constexpr const char* kKeys[] = {
    AudioSettingsManager::IsMasterMutedKey,  AudioSettingsManager::MasterVolumeKey,
    AudioSettingsManager::IsMusicMutedKey,   AudioSettingsManager::MusicVolumeKey,
    AudioSettingsManager::IsDefaultMutedKey, AudioSettingsManager::DefaultVolumeKey,
};

// The six persisted values as the layers hold them.
struct Snapshot {
    bool masterMuted;
    float masterVolume;
    bool musicMuted;
    float musicVolume;
    bool defaultMuted;
    float defaultVolume;
};

// Fills the snapshot by position, so the order of the values must match the order of the fields;
// two swapped bools or floats would still compile. It goes through Instance(), which creates a
// missing manager, so call it after StartServices or it will start one itself.
Snapshot Layers() {
    Marlin::AudioSettingsLayer& global = AudioSettingsManager::Instance().Settings();
    Marlin::AudioSettingsLayer& music = AudioGroupManager::Instance().MusicGroup()->Settings();
    Marlin::AudioSettingsLayer& defaults = AudioGroupManager::Instance().DefaultGroup()->Settings();
    return {global.Mute(), global.Volume(), music.Mute(), music.Volume(), defaults.Mute(), defaults.Volume()};
}

// Creates the two services as start-up does: groups first.
void StartServices(engine::Engine& engine) {
    // The settings manager needs the music and default groups while it starts. Without a group
    // manager it causes one to be made, with a log line, as the hot-instance test below shows.
    engine.activeScene().CreateObject("AudioGroupManager").AddComponent<AudioGroupManager>();
    engine.activeScene().CreateObject("AudioSettingsManager").AddComponent<AudioSettingsManager>();
}

TEST(AudioSettingsManagerTest, AFreshInstallStartsAtFullVolumeAndWritesNothing) {
    engine::Engine engine;
    StartServices(engine);
    const Snapshot s = Layers();
    EXPECT_FALSE(s.masterMuted);
    EXPECT_FALSE(s.musicMuted);
    EXPECT_FALSE(s.defaultMuted);
    EXPECT_FLOAT_EQ(s.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(s.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(s.defaultVolume, 1.0f);
    // HasKey is asked instead of reading with a fallback, since a stored default of 1.0 and an
    // absent key would otherwise look the same.
    for (const char* key : kKeys) {
        EXPECT_FALSE(engine.prefs().HasKey(key)) << key;
    }
    // Pause and pitch have no key among the six, so they start from their neutral values.
    EXPECT_FALSE(AudioSettingsManager::Instance().Settings().Pause());
    EXPECT_FLOAT_EQ(AudioSettingsManager::Instance().Settings().Pitch(), 1.0f);
}

TEST(AudioSettingsManagerTest, StoredValuesAreRestoredWithoutBeingWrittenBack) {
    struct Case {
        const char* name;
        int mutedValue;
        bool muted;
        float volume;
        float restored;
    };
    // A stored mute counts as true just for the value 1, so 2 restores as not muted. The third
    // case stores a volume of 1.7, which the layer clamps to 1.0.
    const Case cases[] = {{"muted", 1, true, 0.25f, 0.25f},
                          {"2 is not muted", 2, false, 0.5f, 0.5f},
                          {"0 is not muted", 0, false, 1.7f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        for (const char* key : {AudioSettingsManager::IsMasterMutedKey, AudioSettingsManager::IsMusicMutedKey,
                                AudioSettingsManager::IsDefaultMutedKey}) {
            engine.prefs().SetInt(key, c.mutedValue);
        }
        for (const char* key : {AudioSettingsManager::MasterVolumeKey, AudioSettingsManager::MusicVolumeKey,
                                AudioSettingsManager::DefaultVolumeKey}) {
            engine.prefs().SetFloat(key, c.volume);
        }
        // Has to follow the writes above: values stored after this point would not reach the
        // layers.
        StartServices(engine);
        const Snapshot s = Layers();
        EXPECT_EQ(s.masterMuted, c.muted);
        EXPECT_EQ(s.musicMuted, c.muted);
        EXPECT_EQ(s.defaultMuted, c.muted);
        EXPECT_FLOAT_EQ(s.masterVolume, c.restored);
        EXPECT_FLOAT_EQ(s.musicVolume, c.restored);
        EXPECT_FLOAT_EQ(s.defaultVolume, c.restored);
        // Restoring happens before the handlers listen: the stored values are as they were.
        EXPECT_EQ(engine.prefs().GetInt(AudioSettingsManager::IsMusicMutedKey, -1), c.mutedValue);
        // The third case gives this check its force: the layer now holds 1.0 while the store must
        // still hold 1.7. Writing back the restored value would have replaced it.
        EXPECT_FLOAT_EQ(engine.prefs().GetFloat(AudioSettingsManager::MusicVolumeKey, -1.0f), c.volume);
    }
}

TEST(AudioSettingsManagerTest, EveryChangeIsWrittenAtOnce) {
    engine::Engine engine;
    StartServices(engine);
    engine::PrefsStore& prefs = engine.prefs();
    Marlin::IAudioGroup* music = AudioGroupManager::Instance().MusicGroup();
    Marlin::IAudioGroup* defaults = AudioGroupManager::Instance().DefaultGroup();

    // The fallback of -1 in the reads below can't be a saved mute flag or a clamped volume, so a
    // key that was never written fails the check. No frame is stepped in between, which shows that
    // saving doesn't wait for one.
    ext::SetMute(music, true);
    EXPECT_EQ(prefs.GetInt(AudioSettingsManager::IsMusicMutedKey, -1), 1);
    ext::SetMute(music, false);
    EXPECT_EQ(prefs.GetInt(AudioSettingsManager::IsMusicMutedKey, -1), 0);
    // The clamped value is what gets saved: 1.4 is stored as 1.0, and further down -2.0 is stored
    // as 0.0.
    ext::SetVolume(&AudioSettingsManager::Instance(), 1.4f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioSettingsManager::MasterVolumeKey, -1.0f), 1.0f);
    ext::SetMute(&AudioSettingsManager::Instance(), true);
    EXPECT_EQ(prefs.GetInt(AudioSettingsManager::IsMasterMutedKey, -1), 1);
    ext::SetVolume(defaults, 0.3f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioSettingsManager::DefaultVolumeKey, -1.0f), 0.3f);
    ext::SetMute(defaults, true);
    EXPECT_EQ(prefs.GetInt(AudioSettingsManager::IsDefaultMutedKey, -1), 1);
    ext::SetVolume(music, -2.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioSettingsManager::MusicVolumeKey, -1.0f), 0.0f);

    // Pitch and pause are never saved; a group other than the two is not either.
    ext::SetPitch(&AudioSettingsManager::Instance(), 2.0f);
    ext::SetPause(music, true);
    ext::SetVolume(AudioGroupManager::Instance().GetGroup("Voices"), 0.1f);
    // Both keys keep what was written earlier, 0.0 and 0.3, so the 0.1 given to "Voices" went to
    // neither of them.
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioSettingsManager::MusicVolumeKey, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioSettingsManager::DefaultVolumeKey, -1.0f), 0.3f);
}

TEST(AudioSettingsManagerTest, EveryStepOfAVolumeTweenIsWritten) {
    engine::Engine engine;
    StartServices(engine);
    Marlin::IAudioGroup* music = AudioGroupManager::Instance().MusicGroup();
    // Fades from 1 to 0 over one second. The 30 frames below cover half of that, so the store is
    // compared while the value is still moving.
    ext::TweenVolume(music, 0.0f, 1.0f);
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(engine.prefs().GetFloat(AudioSettingsManager::MusicVolumeKey, -1.0f),
                        music->Settings().Volume());
    }
    EXPECT_LT(music->Settings().Volume(), 1.0f);
}

TEST(AudioSettingsManagerTest, WithoutAGroupManagerOneIsMadeOnTheWay) {
    engine::Engine engine;
    engine::LogCapture log;
    // Stored before the first Instance() call, so the restored mute at the end proves that a
    // manager made on demand loads its values too.
    engine.prefs().SetInt(AudioSettingsManager::IsDefaultMutedKey, 1);
    Marlin::IAudioSettingsManager& manager = AudioSettingsManager::Instance();
    EXPECT_EQ(log.Count("AudioSettingsManager wasn't created. Creating hot instance."), 1);
    EXPECT_EQ(log.Count("AudioGroupManager wasn't created. Creating hot instance."), 1);
    EXPECT_NE(engine.persistentScene().Find("AudioSettingsManager_HOT_INSTANCE"), nullptr);
    EXPECT_TRUE(AudioGroupManager::Instance().DefaultGroup()->Settings().Mute());
    EXPECT_EQ(&AudioSettingsManager::Instance(), &manager);
}

TEST(AudioSettingsManagerTest, SettingsSurviveARestartOnTheSameStore) {
    // Declared outside both blocks so that the directory outlives the two engines. The first
    // engine is destroyed at the end of its block, before the second opens the same store.
    prefs_test::TempDirectory directory;
    {
        engine::Engine engine;
        engine.SetPrefs(engine::SqlitePrefsStore::Open(directory.Path()));
        StartServices(engine);
        ext::SetMute(AudioGroupManager::Instance().MusicGroup(), true);
        ext::SetVolume(AudioGroupManager::Instance().DefaultGroup(), 0.25f);
        ext::SetVolume(&AudioSettingsManager::Instance(), 0.75f);
    }
    {
        engine::Engine engine;
        // The store is swapped in before the services start, since a later swap would come after
        // they had read their values.
        engine.SetPrefs(engine::SqlitePrefsStore::Open(directory.Path()));
        StartServices(engine);
        const Snapshot s = Layers();
        EXPECT_TRUE(s.musicMuted);
        EXPECT_FALSE(s.masterMuted);
        EXPECT_FALSE(s.defaultMuted);
        EXPECT_FLOAT_EQ(s.defaultVolume, 0.25f);
        EXPECT_FLOAT_EQ(s.masterVolume, 0.75f);
        // Music volume was never changed in the first run, so it falls back to full volume
        // although the music mute beside it was saved.
        EXPECT_FLOAT_EQ(s.musicVolume, 1.0f);
    }
}

} // namespace
