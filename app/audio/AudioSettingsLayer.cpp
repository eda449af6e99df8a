/*
 * Checks, stores and announces one level's audio settings. A direct write is validated, ends the
 * running tween, is clamped and then goes through StoreVolume or StorePitch, which raise the
 * event. Tween steps call those Store methods straight away, because SetVolume or SetPitch would
 * kill the very tween that is calling.
 */
#include "app/audio/AudioSettingsLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Marlin {
namespace {

constexpr const char* kTopic = "Marlin -> Audio -> AudioSettingsLayer -> ";

// For example 1.5 becomes 1 and -0.2 becomes 0, and infinity becomes 1. NaN would pass through, as
// each comparison with it is false, so callers test for it beforehand.
float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

// With no upper bound, infinity would get through, which is why pitch callers require a finite
// number while volume callers only exclude NaN.
float ClampPitch(float pitch) {
    return std::max(pitch, 0.0f);
}

} // namespace

AudioSettingsLayer::~AudioSettingsLayer() {
    // The tweens' setters point at this layer.
    _volumeTweener.Kill();
    _pitchTweener.Kill();
}

void AudioSettingsLayer::SetVolume(float volume) {
    // Tested before the tween is stopped, so a refused value leaves a running tween alone.
    if (std::isnan(volume)) {
        engine::Log::Warning(std::string(kTopic) + "volume must be a number; kept " +
                             std::to_string(_volume));
        return;
    }
    StopVolumeTween();
    StoreVolume(ClampVolume(volume));
}

void AudioSettingsLayer::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        engine::Log::Warning(std::string(kTopic) + "pitch must be a finite number; kept " +
                             std::to_string(_pitch));
        return;
    }
    StopPitchTween();
    StorePitch(ClampPitch(pitch));
}

void AudioSettingsLayer::SetMute(bool mute) {
    // A repeated value raises no event, unlike volume and pitch, which are announced on every
    // write.
    if (mute == _mute) {
        return;
    }
    _mute = mute;
    _onMute.Raise(mute);
}

void AudioSettingsLayer::SetPause(bool pause) {
    if (pause == _pause) {
        return;
    }
    _pause = pause;
    _onPause.Raise(pause);
}

// The field is written before the event goes out because listeners may read it back: AudioStream
// ignores the event's argument and recombines from Volume().
void AudioSettingsLayer::StoreVolume(float volume) {
    _volume = volume;
    _onVolumeChanged.Raise(_volume);
}

void AudioSettingsLayer::StorePitch(float pitch) {
    _pitch = pitch;
    _onPitchChanged.Raise(_pitch);
}

engine::Tween AudioSettingsLayer::TweenVolume(float endValue, float duration) {
    // The old tween ends first, so two tweens never write the same value in turn.
    StopVolumeTween();
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || std::isnan(endValue) || !std::isfinite(duration)) {
        engine::Log::Warning(std::string(kTopic) + "volume tween needs a running engine, a number and a "
                                                   "finite duration; nothing changed");
        return {};
    }
    // Both lambdas capture this layer by pointer, so the tween must not outlive it; the
    // destructor's Kill sees to that.
    _volumeTweener = engine::tweens::To<float>(
                         *engine, [this] { return _volume; }, [this](float v) { StoreVolume(v); },
                         ClampVolume(endValue), duration)
                         .SetRealTime(true);
    return _volumeTweener;
}

engine::Tween AudioSettingsLayer::TweenPitch(float endValue, float duration) {
    StopPitchTween();
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || !std::isfinite(endValue) || !std::isfinite(duration)) {
        engine::Log::Warning(std::string(kTopic) + "pitch tween needs a running engine, a finite number and "
                                                   "a finite duration; nothing changed");
        return {};
    }
    _pitchTweener = engine::tweens::To<float>(
                        *engine, [this] { return _pitch; }, [this](float v) { StorePitch(v); },
                        ClampPitch(endValue), duration)
                        .SetRealTime(true);
    return _pitchTweener;
}

void AudioSettingsLayer::StopVolumeTween() {
    _volumeTweener.Kill(false);
}

void AudioSettingsLayer::StopPitchTween() {
    _pitchTweener.Kill(false);
}

void AudioSettingsLayer::Reset() {
    // Both tweens end before the first event goes out. SetVolume alone would raise OnVolumeChanged
    // while the pitch tween was still running.
    StopVolumeTween();
    StopPitchTween();
    SetVolume(1.0f);
    SetPitch(1.0f);
    SetMute(false);
    SetPause(false);
}

} // namespace Marlin
