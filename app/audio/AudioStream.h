#pragma once

#include "app/audio/AudioSettingsLayer.h"
#include "app/audio/IAudioSettingsManager.h"
#include "app/audio/IAudioStream.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Marlin {

class AudioGroup;

// Optional settings of the one-call Play, applied in this order after the clip: group, id,
// loop, volume, mute, pause, pitch, override flags (then a full re-application), callback.
struct AudioStreamPlayArgs {
    // Play on this source (a new stream on its object) instead of a pooled stream.
    engine::AudioSource* source = nullptr;
    std::optional<float> volume;
    IAudioGroup* group = nullptr;
    std::optional<std::string> id;
    std::optional<bool> loop;
    std::optional<bool> mute;
    std::optional<bool> pause;
    std::optional<float> pitch;
    std::optional<OverrideAudioSettingsFlag> overrideGroupFlags;
    std::function<void()> onComplete;
};

// One playing sound: a component bound to one engine audio source, with its own settings
// layer, an optional group and id, and completion callbacks. It combines three layers into the
// source: its own, its group's (unless an override bit says otherwise) and the global one of
// the AudioSettingsManager:
//   volume = own x global x group        pitch = own x global x group
//   mute   = own OR global OR group      pause = own OR global OR group
// Each layer event recomputes its one property; pitch reaches the source only through pitch
// events. At every frame tick, while not paused and the source is not playing, the completion
// callbacks run once. Deactivating a stream resets it (pooled streams come back clean).
class AudioStream : public engine::Component, public IAudioStream {
public:
    class Builder;

    using PlayArgs = AudioStreamPlayArgs;

    // Bound to `source`, which must be on the same object; prefer CreateFromSource.
    explicit AudioStream(engine::AudioSource* source = nullptr);
    ~AudioStream() override;

    // A new stream on the source's object, bound to it, with a fresh layer; not reset.
    static AudioStream& CreateFromSource(engine::AudioSource& source);
    // CreateFromSource wrapped in a builder (which resets the stream).
    static Builder GetBuilder(engine::AudioSource& source);
    // A pooled stream's builder (AudioStreamManager::Instance().GetStreamBuilder()).
    static Builder GetBuilder();
    // Builds and plays in one call: on `args.source` when given, else on a pooled stream.
    static AudioStreamHandle Play(std::shared_ptr<engine::AudioClip> clip, const PlayArgs& args = {});

    const std::optional<std::string>& ID() const override { return _id; }
    void SetID(std::optional<std::string> id) { _id = std::move(id); }
    bool Loop() const override;
    void SetLoop(bool loop);
    const std::shared_ptr<engine::AudioClip>& Clip() const override;
    void SetClip(std::shared_ptr<engine::AudioClip> clip);
    // The source's pitch, read and written directly (the layers are not consulted).
    float Pitch() const;
    void SetPitch(float pitch);
    engine::AudioSource* Source() const override { return _source.Get(); }
    IAudioGroup* Group() const override { return _group; }
    OverrideAudioSettingsFlag OverrideGroupFlags() const override { return _overrideGroupFlags; }
    // Stores the flags, then re-applies volume, mute and pause.
    void SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);
    AudioSettingsLayer& Settings() override { return _settings; }
    bool IsPaused() const override { return _pause; }

    // Starts the source from the beginning (nothing without a clip).
    void Play();
    void Stop() override;
    void SetOnComplete(std::function<void()> callback) override;

    // Back to a clean state: no group, no id, layer reset, no callbacks, no loop, no clip,
    // pitch 1, no override flags; listening to its own and the global layer.
    void Reset();
    // Re-applies volume, mute and pause from the three layers (not pitch), and pauses, resumes
    // or starts the source to match.
    void InternalUpdate();
    // Listen / stop listening to the own and the global layer; at most once each.
    void SubscribeSettings();
    void UnsubscribeSettings();

protected:
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class Builder;
    friend class AudioGroup;

    // Leaves the current group (its layer and its list) and joins `group`; nothing recomputed.
    void SetGroup(IAudioGroup* group);
    // The group is going away: forget it without touching it.
    void ForgetGroup(const IAudioGroup& group);
    // Runs a copy of the callbacks in order; the list is empty from then on.
    void InvokeComplete();

    void Listen(AudioSettingsLayer& layer);
    void StopListening(AudioSettingsLayer& layer);
    void HandleVolumeChanged(float);
    void HandlePitchChanged(float);
    void HandleMute(bool);
    void HandlePause(bool);

    // The combination of the three layers.
    AudioSettingsLayer* GlobalLayer() const;
    AudioSettingsLayer* GroupLayer(OverrideAudioSettingsFlag bit) const;
    float CombinedVolume() const;
    float CombinedPitch() const;
    bool CombinedMute() const;
    bool CombinedPause() const;
    // Continue where it was (when it has a position, plays, or is not live), else start over.
    void ResumeOrStart();
    void StartFromBeginning();

    bool _pause = false;
    std::optional<std::string> _id;
    engine::Ref<engine::AudioSource> _source;
    AudioSettingsLayer _settings;
    IAudioGroup* _group = nullptr;
    OverrideAudioSettingsFlag _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    std::vector<std::function<void()>> _onComplete;

    bool _listensToOwn = false;
    // The manager whose global layer is listened to (it may go before the stream).
    engine::Ref<IAudioSettingsManager> _listenedGlobal;
};

// Configures one stream and plays it; move-only. Operations on a builder that has handed out
// its stream (or never had one) do nothing, and Play then returns none. A builder dropped
// without Play gives a pooled stream back to its pool. Build and play within one frame: an
// unplayed stream completes at its next frame tick like any silent stream.
class AudioStream::Builder {
public:
    // Keeps `stream` and resets it.
    explicit Builder(AudioStream& stream);
    // Keeps a new stream made on the source's object (not reset).
    explicit Builder(engine::AudioSource& source);
    // Empty: holds no stream.
    Builder() = default;
    ~Builder() { Dispose(); }
    Builder(Builder&& other) noexcept : _stream(std::move(other._stream)) { other._stream.Reset(); }
    Builder& operator=(Builder&& other) noexcept;
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // The stream held, or null.
    AudioStream* Stream() const { return _stream.Get(); }

    Builder& SetClip(std::shared_ptr<engine::AudioClip> clip);
    Builder& SetLoop(bool loop);
    Builder& SetID(std::optional<std::string> id);
    // Write the stream's own layer (clamped like any layer write).
    Builder& SetVolume(float volume);
    Builder& SetPitch(float pitch);
    Builder& SetMute(bool mute);
    Builder& SetPause(bool pause);
    Builder& SetGroup(IAudioGroup* group);
    Builder& SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);
    Builder& SetOnComplete(std::function<void()> callback);

    // Joins the "Default" group when it has none, listens to its layers, re-applies them, and
    // starts the source unless the combined pause holds it (lifting the pause starts it). Hands
    // the stream out: the builder is empty afterwards. None when the builder held no stream.
    AudioStreamHandle Play();
    // Forgets the stream; one that was never played goes back to its pool when it has one.
    void Dispose();

private:
    engine::Ref<AudioStream> _stream;
};

} // namespace Marlin
