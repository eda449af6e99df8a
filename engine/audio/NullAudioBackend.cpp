/*
 * Simulates playback with a clock: each voice is a length, a position and a state, and Advance
 * moves the playing ones on. Calls with an unknown id do nothing, and Status then returns a
 * default value. The clip itself is not kept, only its length.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

VoiceId NullAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr) {
        return 0;
    }
    const VoiceId id = _nextId++;
    _voices[id].lengthSeconds = clip->lengthSeconds();
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    _voices.erase(voice);
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) {
        v->pitch = params.pitch;
        v->loop = params.loop;
    }
}

void NullAudioBackend::Play(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Playing;
    }
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    // A stopped voice must not become paused, or Status would report a position for it.
    if (v != nullptr && v->state == VoiceState::Playing) {
        v->state = VoiceState::Paused;
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    if (Voice* v = Find(voice)) {
        v->position = std::clamp(seconds, 0.0, v->lengthSeconds);
    }
}

VoiceStatus NullAudioBackend::Status(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) {
        return {};
    }
    const Voice& v = it->second;
    // A position set by Seek on a stopped voice is kept for the next Play but reads as 0 until
    // then.
    return {v.state, v.state == VoiceState::Stopped ? 0.0 : v.position};
}

void NullAudioBackend::Advance(double realSeconds) {
    for (auto& [id, v] : _voices) {
        if (v.state != VoiceState::Playing) {
            continue;
        }
        v.position += realSeconds * v.pitch;
        if (v.position < v.lengthSeconds) {
            continue;
        }
        // A 2 s loop at 1.9 s, advanced 0.1 s at pitch 2, reaches 2.1 and wraps to 0.1. A zero
        // length stops instead, as fmod by 0 gives NaN.
        if (v.loop && v.lengthSeconds > 0) {
            v.position = std::fmod(v.position, v.lengthSeconds);
        } else {
            v.state = VoiceState::Stopped;
            v.position = 0;
        }
    }
}

} // namespace engine
