/*
 * Moves the saved audio choices between the preferences store and three settings layers: the
 * global one and those of the music and default groups. ApplySettings copies store to layer once;
 * the handlers it subscribes then carry changes back through WriteMute and WriteVolume. Each read
 * or write builds a short-lived saved value for its key.
 */
#include "app/audio/AudioSettingsManager.h"

#include "app/audio/AudioContainerExtensions.h"
#include "app/audio/AudioGroupManager.h"
#include "app/saving/SavedValue.h"

namespace Marlin {

// Both groups must exist by now, since their layers are dereferenced to subscribe.
void AudioSettingsManager::ApplySettings() {
    _settings.SetMute(IsMasterMuted());
    _settings.OnMute().Subscribe(*this, &AudioSettingsManager::SetIsMasterMuted);
    _settings.SetVolume(MasterVolume());
    // A volume tween raises this event at every step, so a fade writes the store at every step
    // too.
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

namespace {

// Mutes: 1 = muted, anything else is not; volumes within 0..1, full when absent.
SavedBool Mute(engine::Engine& engine, const char* key) {
    return SavedBool(engine, key, "", false);
}
// Shared by reading and writing, so both use the same default and range.
SavedFloat Volume(engine::Engine& engine, const char* key) {
    SavedFloat volume(engine, key, "", 1.0f);
    volume.Clamp(0.0f, 1.0f);
    return volume;
}

} // namespace

bool AudioSettingsManager::ReadMute(const char* key) const {
    return Mute(engine(), key).Get();
}

void AudioSettingsManager::WriteMute(const char* key, bool muted) {
    Mute(engine(), key).Set(muted);
}

float AudioSettingsManager::ReadVolume(const char* key) const {
    return Volume(engine(), key).Get();
}

void AudioSettingsManager::WriteVolume(const char* key, float volume) {
    Volume(engine(), key).Set(volume);
}

} // namespace Marlin
