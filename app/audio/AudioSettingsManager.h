#pragma once

#include "app/audio/AudioSettingsLayer.h"
#include "app/audio/IAudioSettingsManager.h"
#include "app/core/MarlinService.h"

namespace Marlin {

// Owns the global settings layer and keeps the player's audio choices across runs: the master
// mute and volume (the global layer) and the mute and volume of the "Music" and "Default"
// groups. At set-up it restores the six values from the preferences store, each before its
// change handler is subscribed (so start-up writes nothing); from then on every change a layer
// announces is written at once. Pitch and pause are never saved.
class AudioSettingsManager : public MarlinService<AudioSettingsManager, IAudioSettingsManager>,
                             public IAudioSettingsManager {
public:
    static const char* ServiceName() { return "AudioSettingsManager"; }

    // Preferences keys. Mutes are ints, 1 = muted (anything else is not), written as 1 or 0;
    // volumes are floats. Absent: not muted, volume 1.
    static constexpr const char* IsMasterMutedKey = "AudioSettingsManager.IsMasterMuted";
    static constexpr const char* MasterVolumeKey = "AudioSettingsManager.MasterVolume";
    static constexpr const char* IsMusicMutedKey = "AudioSettingsManager.IsMusicMuted";
    static constexpr const char* MusicVolumeKey = "AudioSettingsManager.MusicVolume";
    static constexpr const char* IsDefaultMutedKey = "AudioSettingsManager.IsDefaultMuted";
    static constexpr const char* DefaultVolumeKey = "AudioSettingsManager.DefaultVolume";

    // The global layer. Anyone may write it; every change is saved.
    AudioSettingsLayer& Settings() override { return _settings; }

protected:
    void SetUp() override { ApplySettings(); }
    bool DeactivatesDuplicate() const override { return false; }

private:
    // Restores the six values into the layers, subscribing each handler after its value.
    void ApplySettings();

    bool IsMasterMuted() const { return ReadMute(IsMasterMutedKey); }
    void SetIsMasterMuted(bool muted) { WriteMute(IsMasterMutedKey, muted); }
    float MasterVolume() const { return ReadVolume(MasterVolumeKey); }
    void SetMasterVolume(float volume) { WriteVolume(MasterVolumeKey, volume); }
    bool IsMusicMuted() const { return ReadMute(IsMusicMutedKey); }
    void SetIsMusicMuted(bool muted) { WriteMute(IsMusicMutedKey, muted); }
    float MusicVolume() const { return ReadVolume(MusicVolumeKey); }
    void SetMusicVolume(float volume) { WriteVolume(MusicVolumeKey, volume); }
    bool IsDefaultMuted() const { return ReadMute(IsDefaultMutedKey); }
    void SetIsDefaultMuted(bool muted) { WriteMute(IsDefaultMutedKey, muted); }
    float DefaultVolume() const { return ReadVolume(DefaultVolumeKey); }
    void SetDefaultVolume(float volume) { WriteVolume(DefaultVolumeKey, volume); }

    bool ReadMute(const char* key) const;
    void WriteMute(const char* key, bool muted);
    float ReadVolume(const char* key) const;
    void WriteVolume(const char* key, float volume);

    AudioSettingsLayer _settings;
};

} // namespace Marlin
