/*
 * Gives sources their backend voices and keeps the two in step. In each frame ReadInput moves the
 * backend on, copies voice positions into the sources and reports clips that ended; EndFrame then
 * sends gain, pitch and direction changes made during the frame. _active refers to the sources
 * that hold a voice, while the voice id, state and time live in the sources themselves. Entries
 * may go stale when a source dies, so loops check each reference and Compact removes the dead
 * ones.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gain of a 3D source `distance` metres from the listener.
float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
    if (distance <= minDistance) {
        return 1.0f;
    }
    // With a range of 1..50, a sound 10 m away gets (50 - 10) / 49, about 0.82.
    if (rolloff == AudioRolloff::Linear) {
        // Equal distances are a legal range; this avoids dividing by zero and makes the sound cut
        // off at that distance.
        if (maxDistance <= minDistance) {
            return 0.0f;
        }
        return std::clamp((maxDistance - distance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    // With a range of 1..50, 10 m gives 0.1, and anything from 50 m on stays at 0.02.
    return minDistance / std::min(distance, maxDistance);
}

} // namespace

// Starting on the null backend means _backend can be used without a null check before a front end
// calls SetBackend.
AudioSystem::AudioSystem(Engine& engine) : _backend(std::make_unique<NullAudioBackend>()) {
    RegisterAudioFileLoaders(engine.resources());
}

AudioSystem::~AudioSystem() {
    for (auto& ref : _active) {
        if (AudioSource* s = ref.Get()) {
            _backend->DestroyVoice(s->_voice);
            // A source may outlive the system. With its voice at 0, a later Stop on it does not
            // come looking for the system.
            s->_voice = 0;
            s->_state = AudioSource::State::Stopped;
            s->_time = 0;
        }
    }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend == nullptr) {
        backend = std::make_unique<NullAudioBackend>();
    }
    // The old backend stays alive until this function returns, because its voices are destroyed
    // one by one below. Ids from one backend mean nothing in the other.
    std::unique_ptr<AudioBackend> old = std::exchange(_backend, std::move(backend));
    for (auto& ref : _active) {
        AudioSource* s = ref.Get();
        if (s == nullptr || s->_voice == 0) {
            continue;
        }
        old->DestroyVoice(s->_voice);
        s->_voice = _backend->CreateVoice(s->clip());
        if (s->_voice == 0) {
            Log::Warning(LogTag::Audio, s->Describe() + " lost its voice moving to the " +
                                            std::string(_backend->name()) + " backend; it stops");
            s->_state = AudioSource::State::Stopped;
            s->_time = 0;
            continue;
        }
        s->_sentParams = ParamsFor(*s);
        _backend->SetParams(s->_voice, s->_sentParams);
        // The new voice starts at the beginning of the clip, so it is moved to the source's last
        // known time before it can play. Paused sources, and all sources while the system is
        // paused, keep that position without starting.
        _backend->Seek(s->_voice, s->_time);
        if (s->_state == AudioSource::State::Playing && !_paused) {
            _backend->Play(s->_voice);
        }
    }
    Compact();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    for (auto& ref : _active) {
        AudioSource* s = ref.Get();
        // A source keeps the Playing state while the system is paused, and that is how resuming
        // knows which voices to start. Sources paused on their own are skipped both ways.
        if (s == nullptr || s->_voice == 0 || s->_state != AudioSource::State::Playing) {
            continue;
        }
        if (paused) {
            _backend->Pause(s->_voice);
            // ReadInput does not refresh times while the system is paused, so the position is read
            // now. A voice that reads as stopped has no useful position, and the last time is
            // kept.
            const VoiceStatus status = _backend->Status(s->_voice);
            if (status.state != VoiceState::Stopped) {
                s->_time = status.positionSeconds;
            }
        } else {
            _backend->Play(s->_voice);
        }
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    if (std::isfinite(volume)) {
        _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    }
}

AudioListener* AudioSystem::listener() const {
    // Listeners are stored in the order they were enabled, so walking backwards finds the newest
    // live one.
    for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it) {
        AudioListener* l = it->Get();
        if (l != nullptr && l->isActiveAndEnabled()) {
            return l;
        }
    }
    return nullptr;
}

std::size_t AudioSystem::activeSourceCount() const {
    return static_cast<std::size_t>(
        std::count_if(_active.begin(), _active.end(),
                      [](const Ref<AudioSource>& r) { return r.Get() != nullptr && r->_voice != 0; }));
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() const {
    ListenerPose pose;
    if (AudioListener* l = listener()) {
        pose.position = l->transform().position();
        pose.rotation = l->transform().rotation();
    }
    return pose;
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source) const {
    VoiceParams p;
    // Worked example: volume 0.8 and master volume 0.5 give 0.4. With a spatial blend of 0.5 and
    // an attenuation of 0.1, the factor below is 0.5 + 0.5 * 0.1 = 0.55, so the final gain is
    // 0.22.
    p.gain = source.isMuted() ? 0.0f : source.volume() * _masterVolume;
    p.pitch = source.pitch();
    p.loop = source.isLooping();
    p.spatialBlend = source.spatialBlend();
    if (p.spatialBlend > 0.0f) {
        const ListenerPose pose = CurrentListener();
        // The inverse rotation turns the world offset into listener space, so the direction
        // follows the listener when it turns.
        const glm::vec3 relative =
            glm::inverse(pose.rotation) * (source.transform().position() - pose.position);
        const float distance = glm::length(relative);
        const float attenuation =
            Attenuation(distance, source.minDistance(), source.maxDistance(), source.rolloff());
        p.gain *= (1.0f - p.spatialBlend) + p.spatialBlend * attenuation;
        // A sound at the listener's own position comes from straight ahead.
        p.direction = distance > 1e-4f ? relative / distance : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    return p;
}

void AudioSystem::Play(AudioSource& source) {
    if (source._voice == 0) {
        source._voice = _backend->CreateVoice(source.clip());
        if (source._voice == 0) {
            if (!_warnedOutOfVoices) {
                _warnedOutOfVoices = true;
                Log::Warning(LogTag::Audio,
                             source.Describe() + " is not heard: the " + std::string(_backend->name()) +
                                 " backend has no voice left (further refusals are not logged)");
            }
            source._state = AudioSource::State::Stopped;
            source._time = 0;
            return;
        }
        // Reached only when a new voice was made, so a restarted source is not listed twice.
        _active.emplace_back(source);
    } else {
        // A playing or paused source keeps its voice; stopping rewinds it so that the restart
        // begins at 0.
        _backend->Stop(source._voice);
    }
    // Must be read before _state changes below. A stopped source with its time set to 2.5 starts
    // at 2.5, while one already playing at 2.5 restarts at 0.
    const double start = source._state == AudioSource::State::Stopped ? source._time : 0.0;
    source._sentParams = ParamsFor(source);
    _backend->SetParams(source._voice, source._sentParams);
    if (start > 0) {
        _backend->Seek(source._voice, start);
    }
    source._state = AudioSource::State::Playing;
    source._time = start;
    // While the system is paused the source is only marked as playing; SetPaused(false) starts its
    // voice later.
    if (!_paused) {
        _backend->Play(source._voice);
    }
}

void AudioSystem::Pause(AudioSource& source) {
    if (source._voice == 0) {
        return;
    }
    _backend->Pause(source._voice);
    // The exact position at the moment of pausing, not the one from the start of the frame.
    const VoiceStatus status = _backend->Status(source._voice);
    // If the voice has already run out, the source keeps the time it last had.
    if (status.state != VoiceState::Stopped) {
        source._time = status.positionSeconds;
    }
    source._state = AudioSource::State::Paused;
}

void AudioSystem::UnPause(AudioSource& source) {
    if (source._voice == 0) {
        return;
    }
    source._state = AudioSource::State::Playing;
    if (!_paused) {
        _backend->Play(source._voice);
    }
}

void AudioSystem::Stop(AudioSource& source) {
    ReleaseVoice(source);
    source._state = AudioSource::State::Stopped;
    source._time = 0;
}

void AudioSystem::Seek(AudioSource& source, double seconds) {
    if (source._voice != 0) {
        _backend->Seek(source._voice, seconds);
    }
}

// Erases from _active, so a loop over _active must not call this, directly or through Stop, unless
// it walks a copy.
void AudioSystem::ReleaseVoice(AudioSource& source) {
    if (source._voice == 0) {
        return;
    }
    _backend->DestroyVoice(source._voice);
    source._voice = 0;
    auto it =
        std::find_if(_active.begin(), _active.end(), [&](const Ref<AudioSource>& r) { return r == &source; });
    if (it != _active.end()) {
        _active.erase(it);
    }
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first prevents duplicates and moves a listener that is enabled again to the back,
    // where it becomes the main one. Dead references are dropped on the way.
    RemoveListener(listener);
    _listeners.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(),
                       [&](const Ref<AudioListener>& r) { return r.Get() == nullptr || r == &listener; }),
        _listeners.end());
}

void AudioSystem::Compact() {
    _active.erase(
        std::remove_if(_active.begin(), _active.end(),
                       [](const Ref<AudioSource>& r) { return r.Get() == nullptr || r->_voice == 0; }),
        _active.end());
}

void AudioSystem::ReadInput(const Time& time) {
    // Unscaled time keeps sound running at normal speed when the game is slowed or stopped. This
    // runs even while the system is paused; the voices themselves are paused then.
    _backend->Advance(time.unscaledDeltaTime);
    if (_paused) {
        return;
    }
    // Finishing sources leave _active and their listeners may start others: walk a copy.
    const std::vector<Ref<AudioSource>> sources = _active;
    // Events wait until every source has been updated, so a handler sees current states and times
    // for the others as well.
    std::vector<Ref<AudioSource>> ended;
    for (const auto& ref : sources) {
        AudioSource* s = ref.Get();
        if (s == nullptr || s->_voice == 0 || s->_state != AudioSource::State::Playing) {
            continue;
        }
        const VoiceStatus status = _backend->Status(s->_voice);
        if (status.state == VoiceState::Stopped) {
            // The voice is released before the event is raised, so a handler can call Play on the
            // same source and get a fresh start from 0.
            Stop(*s);
            ended.push_back(ref);
        } else {
            s->_time = status.positionSeconds;
        }
    }
    for (const auto& ref : ended) {
        // An earlier handler may have destroyed this source, so the reference is checked again.
        if (AudioSource* s = ref.Get()) {
            s->finished.Raise();
        }
    }
    Compact();
}

void AudioSystem::EndFrame(const Time&) {
    for (const auto& ref : _active) {
        AudioSource* s = ref.Get();
        if (s == nullptr || s->_voice == 0) {
            continue;
        }
        const VoiceParams params = ParamsFor(*s);
        // Comparing with the last values sent spares the backend a call for each source that did
        // not change. Paused voices are updated too, so they resume with current settings.
        if (!(params == s->_sentParams)) {
            s->_sentParams = params;
            _backend->SetParams(s->_voice, params);
        }
    }
    Compact();
}

} // namespace engine
