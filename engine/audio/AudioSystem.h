#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

// The engine's audio service (engine.System<AudioSystem>()): owns the backend, keeps the
// playing sources' state, places them relative to the main listener, and applies the global
// pause and master volume. At the start of each frame (ReadInput) the backend advances by the
// frame's real (unscaled) delta and the sources read their state back; at the end of the frame
// (EndFrame, after all movement) gains and directions are sent to the backend.
class AudioSystem : public EngineSystem {
public:
    SystemKind kind() const override { return SystemKind::Audio; }
    // Starts on the null backend without logging; the front end picks the real one. Also lets
    // the resource store load ".wav" clips.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the backend; sources that play or are paused carry on at their position. Null
    // restores the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    // Pauses every source at once (the front end does it when the window loses focus); sources
    // keep reading as playing and their positions hold. Sources started while paused wait.
    void SetPaused(bool paused);
    bool isPaused() const { return _paused; }
    // Scales every source's volume; clamped to 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return _masterVolume; }

    // The main listener (the most recently enabled one still live); null means the origin.
    AudioListener* listener() const;
    // Sources that hold a voice: playing or paused.
    std::size_t activeSourceCount() const;

    // The gain and direction a source would get now, for the current listener.
    VoiceParams ParamsFor(const AudioSource& source) const;

    void ReadInput(const Time& time) override;
    void EndFrame(const Time& time) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct ListenerPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    ListenerPose CurrentListener() const;
    void Play(AudioSource& source);
    void Pause(AudioSource& source);
    void UnPause(AudioSource& source);
    void Stop(AudioSource& source);
    void Seek(AudioSource& source, double seconds);
    void ReleaseVoice(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void Compact();

    std::unique_ptr<AudioBackend> _backend;
    std::vector<Ref<AudioSource>> _active;
    std::vector<Ref<AudioListener>> _listeners;
    bool _paused = false;
    float _masterVolume = 1.0f;
    bool _warnedOutOfVoices = false;
};

} // namespace engine
