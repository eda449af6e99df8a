#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Plays voices on an OpenAL Soft device. Every source is listener-relative with OpenAL's
// distance model off: the audio system has already resolved gain and direction. Mono clips
// are panned by direction; stereo clips play straight to the speakers. Clips are uploaded once
// and their buffers shared while any voice or any other owner keeps the clip alive.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the named output device (empty: the default one) and a context on it. Null when
    // there is none; `whyNot` then says why (no line is logged: the caller decides).
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName = {},
                                                    std::string* whyNot = nullptr);
    ~OpenAlAudioBackend() override;

    std::string_view name() const override { return "OpenAL"; }
    bool isAudible() const override { return true; }

    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
    void DestroyVoice(VoiceId voice) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceStatus Status(VoiceId voice) const override;
    // The device mixes on its own thread in real time: nothing to do.
    void Advance(double) override {}

    // Buffers currently uploaded (clips shared by voices count once).
    std::size_t bufferCount() const { return _buffers.size(); }

protected:
    // The OpenAL device and context, opaque outside the backend's sources.
    struct Device;
    struct DeviceDeleter {
        void operator()(Device* device) const;
    };
    using DevicePtr = std::unique_ptr<Device, DeviceDeleter>;
    explicit OpenAlAudioBackend(DevicePtr device);
    // A loopback device rendering stereo float at `sampleRate`; null with a reason when the
    // library lacks ALC_SOFT_loopback.
    static DevicePtr OpenLoopbackDevice(int sampleRate, std::string* whyNot);
    // Mixes `frames` stereo frames of the loopback device into `out` (2 floats per frame).
    void RenderLoopback(float* out, int frames);

private:
    struct Voice {
        unsigned source = 0;
        const AudioClip* clip = nullptr;
        int sampleRate = 44100;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
        int users = 0;
    };
    void MakeCurrent() const;
    const Voice* Find(VoiceId voice) const;
    // Frees buffers that no voice uses and whose clip nobody else holds.
    void ReleaseUnusedBuffers();

    DevicePtr _device;
    std::unordered_map<VoiceId, Voice> _voices;
    std::map<const AudioClip*, Buffer> _buffers;
    VoiceId _nextId = 1;
};

} // namespace engine
