/*
 * Maps voice ids to OpenAL sources and clips to shared OpenAL buffers. Opening builds a Device,
 * which owns the ALC device and context and records which optional extensions exist. CreateVoice
 * uploads a clip at its first use, or finds its buffer again, and ties a new source to it; the
 * other voice calls look the id up and do nothing, or return a default status, when it is unknown.
 * OpenAL calls act on the current context, so MakeCurrent has to come before them. A buffer counts
 * its voices and outlives the last one until a later CreateVoice sweeps it.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AlExtensions.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

// Owns both handles, and copying is deleted so that they are released once. A half-built Device is
// fine to destroy: whichever handle is still null is skipped, which lets the open functions return
// early on failure.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool hasFloat32 = false;
    bool hasSourceRadius = false;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (context != nullptr) {
            // A context must not be current when it is destroyed, and it has to go before its
            // device is closed. Another backend's context is left current.
            if (alcGetCurrentContext() == context) {
                alcMakeContextCurrent(nullptr);
            }
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    // Creates the context and reads what the implementation offers; false with a reason.
    bool CreateContext(const ALCint* attributes, std::string* whyNot) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr) {
            if (whyNot != nullptr) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%X", static_cast<unsigned>(alcGetError(device)));
                *whyNot = std::string("cannot create an OpenAL context (ALC error ") + code + ")";
            }
            return false;
        }
        // The distance model and the AL extension queries below apply to the current context, so
        // this has to come first.
        alcMakeContextCurrent(context);
        // The audio system resolves distance and direction itself.
        alDistanceModel(AL_NONE);
        hasFloat32 = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        hasSourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
        return true;
    }
};

// Defined here because Device is complete only in this file; the header can then hold a DevicePtr
// to an incomplete type.
void OpenAlAudioBackend::DeviceDeleter::operator()(Device* device) const {
    delete device;
}

namespace {

// Converts for implementations without float buffers. Clamping first keeps the product within 16
// bits: 1.0 gives 32767, -1.0 gives -32767, and 1.5 also gives 32767 instead of overflowing the
// cast.
std::vector<std::int16_t> ToInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName,
                                                             std::string* whyNot) {
    DevicePtr device(new Device);
    {
        // The library's own lines about a missing sound card; the caller says it in one.
        const QuietStderr quiet("ALSOFT_LOGLEVEL");
        device->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    if (device->device == nullptr) {
        if (whyNot != nullptr) {
            *whyNot = deviceName.empty() ? "OpenAL cannot open the default output device"
                                         : "OpenAL cannot open the output device '" + deviceName + "'";
        }
        return nullptr;
    }
    // CreateContext has already filled in the reason, and the DevicePtr closes the opened device
    // on return.
    if (!device->CreateContext(nullptr, whyNot)) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

OpenAlAudioBackend::DevicePtr OpenAlAudioBackend::OpenLoopbackDevice(int sampleRate, std::string* whyNot) {
    auto fail = [&](const std::string& why) {
        if (whyNot != nullptr) {
            *whyNot = why;
        }
        return DevicePtr();
    };
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return fail("the OpenAL library has no ALC_SOFT_loopback");
    }
    // Extension functions are looked up at run time, since a library without the extension does
    // not export them.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    DevicePtr device(new Device);
    // Set only for loopback devices; RenderLoopback uses a null here to recognise an ordinary
    // output device and do nothing.
    device->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || device->renderSamples == nullptr) {
        return fail("the OpenAL library lacks the loopback functions");
    }
    device->device = openLoopback(nullptr);
    if (device->device == nullptr) {
        return fail("OpenAL cannot open a loopback device");
    }
    // Fixed output: stereo float, no head-related filtering, so renders are repeatable.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!device->CreateContext(attributes, whyNot)) {
        return DevicePtr();
    }
    return device;
}

OpenAlAudioBackend::OpenAlAudioBackend(DevicePtr device) : _device(std::move(device)) {
}

// Sources go before buffers because OpenAL refuses to delete a buffer that is still attached to a
// source. The context must outlive both loops, and it does: _device is destroyed after this body
// has run.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    MakeCurrent();
    for (auto& [id, voice] : _voices) {
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer.buffer);
    }
}

void OpenAlAudioBackend::MakeCurrent() const {
    // Several engines (tests) may each own a backend; OpenAL has one current context.
    if (alcGetCurrentContext() != _device->context) {
        alcMakeContextCurrent(_device->context);
    }
}

// The pointer refers into _voices, so it must not be kept past the erase of that voice.
const OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

void OpenAlAudioBackend::ReleaseUnusedBuffers() {
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        // A use count of 1 means that the cache's own reference is the last one. A clip held
        // elsewhere keeps its buffer even with no voices, so playing it again needs no new upload.
        if (it->second.users == 0 && it->second.clip.use_count() == 1) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns 0 on failure; real ids start at 1. The source is generated last, so a failure there
// leaves the uploaded buffer cached with its user count unchanged, ready for the next attempt or
// the next sweep.
VoiceId OpenAlAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr) {
        return 0;
    }
    MakeCurrent();
    // The clip being played cannot be swept here: the argument holds a reference besides the
    // cache's, so its use count is at least 2.
    ReleaseUnusedBuffers();
    // Clears any error left by earlier calls, which the checks below would otherwise take for
    // their own.
    alGetError();
    auto found = _buffers.find(clip.get());
    if (found == _buffers.end()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        const bool stereo = clip->channels() == 2;
        const auto size = [](const auto& v) {
            return static_cast<ALsizei>(v.size() * sizeof(v[0]));
        };
        if (clip->format() == SampleFormat::Int16) {
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->int16Samples().data(),
                         size(clip->int16Samples()), clip->sampleRate());
        } else if (_device->hasFloat32) {
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                         clip->floatSamples().data(), size(clip->floatSamples()), clip->sampleRate());
        } else {
            const std::vector<std::int16_t> converted = ToInt16(clip->floatSamples());
            alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, converted.data(),
                         size(converted), clip->sampleRate());
        }
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::Error(LogTag::Audio, "OpenAL refused the samples of clip '" + clip->name() + "'");
            return 0;
        }
        // The entry keeps a shared reference to the clip. That keeps the map's raw pointer key
        // valid, and no other clip can appear at the same address while the entry exists.
        found = _buffers.emplace(clip.get(), Buffer{clip, buffer, 0}).first;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0; // out of sources
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second.buffer));
    // Positions are then offsets from the listener, so the OpenAL listener itself never needs to
    // move.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    ++found->second.users;
    const VoiceId id = _nextId++;
    // The voice's raw clip pointer stays valid because the buffer entry owns the clip and is not
    // erased while its user count is above zero.
    _voices[id] = Voice{source, clip.get(), clip->sampleRate()};
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) {
        return;
    }
    MakeCurrent();
    // Deleting the source detaches its buffer, which is what allows a later sweep to delete that
    // buffer.
    alDeleteSources(1, &it->second.source);
    auto buffer = _buffers.find(it->second.clip);
    if (buffer != _buffers.end()) {
        // The buffer is not freed here even at zero users; CreateVoice does that, so stopping and
        // replaying a clip can reuse it.
        --buffer->second.users;
    }
    _voices.erase(it);
}

void OpenAlAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    const Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    MakeCurrent();
    // OpenAL rejects a negative gain and would keep the old value, so the value is floored at
    // zero.
    alSourcef(v->source, AL_GAIN, std::max(params.gain, 0.0f));
    alSourcef(v->source, AL_PITCH, std::max(params.pitch, 0.0f));
    alSourcei(v->source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -Z; our forward is +Z.
    const glm::vec3 dir(params.direction.x, params.direction.y, -params.direction.z);
    const float blend = std::clamp(params.spatialBlend, 0.0f, 1.0f);
    if (_device->hasSourceRadius) {
        // A source closer than its radius is spread around the listener: with distance = blend
        // and radius = 1 - blend, blend 0 is all around (2D), 1 a point in that direction.
        const glm::vec3 p = dir * std::max(blend, 0.001f);
        alSource3f(v->source, AL_POSITION, p.x, p.y, p.z);
        alSourcef(v->source, AL_SOURCE_RADIUS, 1.0f - blend);
    } else {
        const glm::vec3 p = dir * blend;
        alSource3f(v->source, AL_POSITION, p.x, p.y, p.z);
    }
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    if (const Voice* v = Find(voice)) {
        MakeCurrent();
        ALint state = AL_INITIAL;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // alSourcePlay on a source that is already playing restarts it from the beginning, so such
        // a call is skipped. A paused source resumes where it was.
        if (state != AL_PLAYING) {
            alSourcePlay(v->source);
        }
    }
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
    if (const Voice* v = Find(voice)) {
        MakeCurrent();
        alSourcePause(v->source);
    }
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    if (const Voice* v = Find(voice)) {
        MakeCurrent();
        // Rewinding puts the source in the initial state at offset 0, so the next Play begins at
        // the start; Status reports that state like a stopped one.
        alSourceRewind(v->source);
    }
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    if (const Voice* v = Find(voice)) {
        MakeCurrent();
        // The offset counts sample frames at the clip's own rate, whatever the pitch: 0.5 s of a
        // 44100 Hz clip is frame 22050. Status divides by the same rate to get seconds back.
        const double frames = std::max(0.0, seconds) * v->sampleRate;
        alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frames));
    }
}

VoiceStatus OpenAlAudioBackend::Status(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr) {
        return {};
    }
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    VoiceStatus status;
    if (state == AL_PLAYING) {
        status.state = VoiceState::Playing;
    } else if (state == AL_PAUSED) {
        status.state = VoiceState::Paused;
    } else {
        // Initial and stopped sources both end here with the default status, without a position
        // being read.
        return status;
    }
    ALint offset = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
    status.positionSeconds = static_cast<double>(offset) / v->sampleRate;
    return status;
}

void OpenAlAudioBackend::RenderLoopback(float* out, int frames) {
    if (_device->renderSamples == nullptr || frames <= 0) {
        return;
    }
    MakeCurrent();
    _device->renderSamples(_device->device, out, frames);
}

} // namespace engine
