/*
 * Holds one source's settings and playback state, and passes playback requests to AudioSystem,
 * which owns the voices and writes _voice, _state and _time back into the source. The volume,
 * pitch, blend and distance setters only store checked values; the system picks them up when it
 * next computes the voice's parameters. Disabling and destroying both go through Stop, so the
 * voice is given back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(AudioSourceDef def) : _def(std::move(def)) {
    // std::clamp would let a NaN through, so non-finite values are replaced by the defaults before
    // clamping.
    _def.volume = std::isfinite(_def.volume) ? std::clamp(_def.volume, 0.0f, 1.0f) : 1.0f;
    _def.pitch = std::isfinite(_def.pitch) ? std::clamp(_def.pitch, kMinPitch, kMaxPitch) : 1.0f;
    _def.spatialBlend = std::isfinite(_def.spatialBlend) ? std::clamp(_def.spatialBlend, 0.0f, 1.0f) : 0.0f;
    // Written as a negated condition so that a NaN distance, which fails every comparison, is
    // rejected too.
    if (!(_def.minDistance > 0.0f && _def.maxDistance >= _def.minDistance)) {
        Log::Warning(LogTag::Audio, "distance range " + std::to_string(_def.minDistance) + ".." +
                                        std::to_string(_def.maxDistance) +
                                        " is not 0 < min <= max; using 1..50");
        _def.minDistance = 1.0f;
        _def.maxDistance = 50.0f;
    }
}

AudioSource::~AudioSource() = default;

std::string AudioSource::Describe() const {
    return "source on '" + gameObject().name() + "'";
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback running.
    if (clip == _def.clip) {
        return;
    }
    // The voice was created from the old clip, so it must be released before the clip is replaced.
    Stop();
    _def.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    WARDEN_FAIL_IF(!std::isfinite(volume), Warning, Audio,
                   Describe() + ": volume must be a number; kept " + std::to_string(_def.volume));
    _def.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    WARDEN_FAIL_IF(!std::isfinite(pitch), Warning, Audio,
                   Describe() + ": pitch must be a number; kept " + std::to_string(_def.pitch));
    _def.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (std::isfinite(blend)) {
        _def.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    }
}

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
    WARDEN_FAIL_IF(!(minDistance > 0.0f && maxDistance >= minDistance), Warning, Audio,
                   Describe() + ": distance range " + std::to_string(minDistance) + ".." +
                       std::to_string(maxDistance) + " is not 0 < min <= max; kept the old one");
    _def.minDistance = minDistance;
    _def.maxDistance = maxDistance;
}

void AudioSource::Play() {
    WARDEN_FAIL_IF(!isActiveAndEnabled(), Warning, Audio,
                   Describe() + " cannot play while disabled or inactive");
    WARDEN_FAIL_IF(_def.clip == nullptr, Warning, Audio, Describe() + " has no clip to play");
    engine().System<AudioSystem>().Play(*this);
}

void AudioSource::Pause() {
    if (_state == State::Playing) {
        engine().System<AudioSystem>().Pause(*this);
    }
}

void AudioSource::UnPause() {
    if (_state == State::Paused) {
        engine().System<AudioSystem>().UnPause(*this);
    }
}

void AudioSource::Stop() {
    // Without a voice there is nothing to release, and the system is not looked up at all. The
    // fields below are reset in every case, which also discards a start position set by SetTime on
    // a stopped source.
    if (_voice != 0) {
        if (AudioSystem* system = engine().FindSystem<AudioSystem>()) {
            system->Stop(*this);
        }
    }
    _voice = 0;
    _state = State::Stopped;
    _time = 0;
}

void AudioSource::SetTime(double seconds) {
    double length = _def.clip != nullptr ? _def.clip->lengthSeconds() : 0.0;
    if (_def.clip != nullptr) {
        // The last frame, so that a set position is still inside the clip.
        length -= 1.0 / _def.clip->sampleRate();
    }
    // For a one-second clip at 48,000 Hz the limit is 47,999 / 48,000 s. Without a clip the limit
    // is 0, and a non-finite time also becomes 0. On a stopped source the value is kept in _time,
    // and the next Play starts from it.
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, std::max(length, 0.0)) : 0.0;
    if (_voice != 0) {
        engine().System<AudioSystem>().Seek(*this, _time);
    }
}

void AudioSource::OnEnabled() {
    if (_def.playOnCreate && _def.clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    // After OnDisabled has already stopped the source this finds no voice and only resets the
    // fields again.
    Stop();
}

} // namespace engine
