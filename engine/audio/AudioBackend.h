#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// A voice is one playing instance of a clip inside a backend; 0 means none.
using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// What the mixer needs for one voice, already resolved by the audio system (volume, mute,
// master volume and distance attenuation are folded into `gain`); backends apply it as given.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f; // playback rate
    bool loop = false;
    // Unit direction from the listener to the sound, in listener space (+X right, +Y up,
    // +Z forward), and how much of it is heard: 0 = 2D (centred), 1 = fully positioned.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float spatialBlend = 0.0f;

    bool operator==(const VoiceParams&) const = default;
};

struct VoiceStatus {
    VoiceState state = VoiceState::Stopped;
    double positionSeconds = 0; // clip time of a playing or paused voice
};

// Where sound goes: a device (OpenAL), nowhere (null) or memory (loopback, for tests). The audio
// system owns one and is its only caller, from the main thread. Unknown voice ids are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // False when nothing reaches a speaker (the null backend).
    virtual bool isAudible() const = 0;

    // A stopped voice at the start of `clip`; 0 when the backend has no voice left.
    virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    // Starts or resumes from the voice's position; no effect on a voice that plays.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    // Stops and rewinds to the start.
    virtual void Stop(VoiceId voice) = 0;
    // Sets the position in clip seconds; a stopped voice starts from there when played.
    virtual void Seek(VoiceId voice, double seconds) = 0;
    // A voice that played to its end (not looping) reads as stopped.
    virtual VoiceStatus Status(VoiceId voice) const = 0;

    // Called once per frame with the real seconds since the last call: the null backend moves
    // its voices on, the loopback renders that much sound; a device runs on its own clock.
    virtual void Advance(double realSeconds) = 0;
};

} // namespace engine
