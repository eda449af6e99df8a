#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

// How a 3D sound fades between its minimum and maximum distance.
enum class AudioRolloff {
    InverseDistance, // full up to min, then min / distance; held at min / max beyond max
    Linear,          // full up to min, falling in a straight line to silence at max
};

struct AudioSourceDef {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback rate: 2 plays an octave up in half the time
    bool mute = false;
    bool loop = false;
    // Starts playing when the source comes alive: at creation and whenever it is enabled again
    // (deactivating stops it, so a pooled object sounds again when reused).
    bool playOnCreate = false;
    float spatialBlend = 0.0f; // 0 = 2D, 1 = 3D
    float minDistance = 1.0f;  // metres
    float maxDistance = 50.0f;
    AudioRolloff rolloff = AudioRolloff::InverseDistance;
};

// Plays an AudioClip from its object's position. Playback runs in real time, independent of the
// game's time scale; state (playing, time, end of the clip) is refreshed once per frame, at the
// start of the frame. Deactivating, disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioSourceDef def);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _def.clip; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _def.volume; }
    void SetVolume(float volume); // clamped to 0..1
    float pitch() const { return _def.pitch; }
    void SetPitch(float pitch); // clamped to kMinPitch..kMaxPitch
    bool isMuted() const { return _def.mute; }
    void SetMuted(bool mute) { _def.mute = mute; }
    bool isLooping() const { return _def.loop; }
    void SetLooping(bool loop) { _def.loop = loop; }
    bool playOnCreate() const { return _def.playOnCreate; }
    void SetPlayOnCreate(bool play) { _def.playOnCreate = play; }
    float spatialBlend() const { return _def.spatialBlend; }
    void SetSpatialBlend(float blend); // clamped to 0..1
    float minDistance() const { return _def.minDistance; }
    float maxDistance() const { return _def.maxDistance; }
    // Refused, with a warning, unless 0 < min <= max.
    void SetDistanceRange(float minDistance, float maxDistance);
    AudioRolloff rolloff() const { return _def.rolloff; }
    void SetRolloff(AudioRolloff rolloff) { _def.rolloff = rolloff; }
    const AudioSourceDef& settings() const { return _def; }

    // Plays from the start (or from time() when set on a stopped source); restarts a playing or
    // paused one. Refused, with a warning, without a clip or while the source is not live.
    void Play();
    // Holds the position; UnPause continues from it.
    void Pause();
    void UnPause();
    // Stops and rewinds to 0.
    void Stop();
    // True from Play until Stop, Pause or the end of a non-looping clip; stays true while the
    // whole audio system is paused (the position then holds).
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    // Position in the clip, in clip seconds (at pitch 2 it runs twice as fast as real time).
    double time() const { return _time; }
    // Clamped to 0..clip length; works in every state.
    void SetTime(double seconds);

    // Raised when a non-looping clip plays to its end (not on Stop), during the frame's audio update.
    Event<> finished;

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    std::string Describe() const;

    AudioSourceDef _def;
    State _state = State::Stopped;
    double _time = 0;
    // Owned by the audio system's backend while playing or paused.
    VoiceId _voice = 0;
    VoiceParams _sentParams;
};

} // namespace engine
