#pragma once

#include "app/audio/IAudioSettingsLayer.h"
#include "engine/tween/Tween.h"

namespace Marlin {

// One level's volume, pitch, mute and pause with their events, and at most one running volume
// tween and one pitch tween. Writing a value directly or starting a tween ends the previous
// tween of that setting. Tweens run on real time (a time scale of 0 does not hold them) in the
// current engine; a layer kills its tweens when it goes.
class AudioSettingsLayer final : public IAudioSettingsLayer {
public:
    AudioSettingsLayer() = default;
    ~AudioSettingsLayer() override;
    AudioSettingsLayer(const AudioSettingsLayer&) = delete;
    AudioSettingsLayer& operator=(const AudioSettingsLayer&) = delete;

    float Volume() const override { return _volume; }
    float Pitch() const override { return _pitch; }
    bool Mute() const override { return _mute; }
    bool Pause() const override { return _pause; }

    // Stops the volume tween, stores the value clamped to 0..1 and raises OnVolumeChanged, also
    // when the value did not change. A value that is not a number is refused with a warning.
    void SetVolume(float volume);
    // Stops the pitch tween, stores the value raised to 0 when negative (no upper bound) and
    // raises OnPitchChanged. A value that is not a finite number is refused with a warning.
    void SetPitch(float pitch);
    // Store and raise only when the value differs from the stored one.
    void SetMute(bool mute);
    void SetPause(bool pause);

    // Tweens the volume from its current value to `endValue` (clamped to 0..1) over `duration`
    // seconds of real time with the default easing; every step stores the value and raises
    // OnVolumeChanged. The handle is remembered as the running volume tween and returned.
    engine::Tween TweenVolume(float endValue, float duration);
    // The same for pitch, a negative end raised to 0.
    engine::Tween TweenPitch(float endValue, float duration);
    // End the running tween without completing it; the value stays where it was left.
    void StopVolumeTween();
    void StopPitchTween();
    // The last tween started (possibly ended since).
    const engine::Tween& VolumeTweener() const { return _volumeTweener; }
    const engine::Tween& PitchTweener() const { return _pitchTweener; }

    // Stops both tweens; writes volume 1 and pitch 1 (both raised); then clears mute and pause,
    // raising each only when it was set. Events in that order: volume, pitch, mute, pause.
    void Reset();

    engine::Event<float>& OnVolumeChanged() override { return _onVolumeChanged; }
    engine::Event<float>& OnPitchChanged() override { return _onPitchChanged; }
    engine::Event<bool>& OnMute() override { return _onMute; }
    engine::Event<bool>& OnPause() override { return _onPause; }

private:
    void StoreVolume(float volume);
    void StorePitch(float pitch);

    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _pause = false;
    engine::Tween _volumeTweener;
    engine::Tween _pitchTweener;
    engine::Event<float> _onVolumeChanged;
    engine::Event<float> _onPitchChanged;
    engine::Event<bool> _onMute;
    engine::Event<bool> _onPause;
};

} // namespace Marlin
