#pragma once

#include "engine/audio/AudioBackend.h"

#include <unordered_map>

namespace engine {

// Plays nothing but keeps every voice's state: positions advance with real time at the voice's
// pitch, loops wrap and other voices stop at their end, so game logic runs as with sound.
// Used by the headless front end, by tests, and when no output device exists.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    bool isAudible() const override { return false; }

    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
    void DestroyVoice(VoiceId voice) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceStatus Status(VoiceId voice) const override;
    void Advance(double realSeconds) override;

    std::size_t voiceCount() const { return _voices.size(); }

private:
    struct Voice {
        double lengthSeconds = 0;
        double position = 0;
        float pitch = 1.0f;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
    };
    Voice* Find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
};

} // namespace engine
