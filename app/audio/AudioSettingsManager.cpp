/*
 * Loads the saved audio choices into three layers and then saves each change they announce. The
 * group layers come from AudioGroupManager, whose "Music" and "Default" groups must exist by then,
 * since their settings are used without a null test.
 */
#include "app/audio/AudioSettingsManager.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioGroupManager.h"
#include "engine/prefs/PrefsStore.h"

namespace Marlin {

void AudioSettingsManager::ApplySettings() {
    _settings.SetMute(IsMasterMuted());
    _settings.OnMute().Subscribe(*this, &AudioSettingsManager::SetIsMasterMuted);
    // SetVolume raises its event even for an unchanged value, so subscribing first would write the
    // loaded volume straight back. The layer also clamps: a stored 1.7 is loaded as 1, and the
    // store keeps 1.7 until the next change.
    _settings.SetVolume(MasterVolume());
    _settings.OnVolumeChanged().Subscribe(*this, &AudioSettingsManager::SetMasterVolume);

    IAudioGroupManager& groups = AudioGroupManager::Instance();
    IAudioGroup* music = groups.MusicGroup();
    AudioContainerExtensions::SetMute(music, IsMusicMuted());
    music->Settings().OnMute().Subscribe(*this, &AudioSettingsManager::SetIsMusicMuted);
    AudioContainerExtensions::SetVolume(music, MusicVolume());
    music->Settings().OnVolumeChanged().Subscribe(*this, &AudioSettingsManager::SetMusicVolume);

    IAudioGroup* defaults = groups.DefaultGroup();
    AudioContainerExtensions::SetMute(defaults, IsDefaultMuted());
    defaults->Settings().OnMute().Subscribe(*this, &AudioSettingsManager::SetIsDefaultMuted);
    AudioContainerExtensions::SetVolume(defaults, DefaultVolume());
    defaults->Settings().OnVolumeChanged().Subscribe(*this, &AudioSettingsManager::SetDefaultVolume);
}

bool AudioSettingsManager::ReadMute(const char* key) const {
    return engine().prefs().GetInt(key, 0) == 1;
}

void AudioSettingsManager::WriteMute(const char* key, bool muted) {
    engine().prefs().SetInt(key, muted ? 1 : 0);
}

float AudioSettingsManager::ReadVolume(const char* key) const {
    return engine().prefs().GetFloat(key, 1.0f);
}

// Runs for every volume event, so a tween on one of these layers writes the key at each step.
void AudioSettingsManager::WriteVolume(const char* key, float volume) {
    engine().prefs().SetFloat(key, volume);
}

} // namespace Marlin
