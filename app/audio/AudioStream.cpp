/*
 * Plays one sound through an engine audio source and keeps that source in step with its settings
 * layers. A builder configures a stream, joins it to a group and starts it; layer events then
 * arrive at the Handle methods, which recompute the combined value and write it to the source.
 * OnFrame and Stop end the sound by running the completion callbacks. Listening and group
 * membership must be undone before a stream goes, so Reset, OnDisabled, OnDestroyed and the
 * destructor all pass through UnsubscribeSettings and SetGroup(nullptr).
 */
#include "app/audio/AudioStream.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStreamManager.h"
#include "app/pools/PoolableElement.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Marlin {
namespace {

// Clip() returns a reference, so it needs an object that outlives the call when the source is
// gone.
const std::shared_ptr<engine::AudioClip> kNoClip;

} // namespace

AudioStream::AudioStream(engine::AudioSource* source) : _source(source) {
}

AudioStream::~AudioStream() {
    // A stream that was never created (or never disabled) may still sit in a group.
    UnsubscribeSettings();
    // The group's list holds plain pointers, so the stream has to take itself off before its
    // memory goes.
    SetGroup(nullptr);
}

AudioStream& AudioStream::CreateFromSource(engine::AudioSource& source) {
    return source.gameObject().AddComponent<AudioStream>(&source);
}

AudioStream::Builder AudioStream::GetBuilder(engine::AudioSource& source) {
    return Builder(CreateFromSource(source));
}

AudioStream::Builder AudioStream::GetBuilder() {
    return AudioStreamManager::Instance().GetStreamBuilder();
}

// Passes on just the options that are present, so a volume of 0 or a mute of false still counts as
// given. Without a group, the builder's Play picks the default one.
AudioStreamHandle AudioStream::Play(std::shared_ptr<engine::AudioClip> clip, const PlayArgs& args) {
    Builder builder = args.source != nullptr ? GetBuilder(*args.source) : GetBuilder();
    builder.SetClip(std::move(clip));
    if (args.group != nullptr) {
        builder.SetGroup(args.group);
    }
    if (args.id) {
        builder.SetID(args.id);
    }
    if (args.loop) {
        builder.SetLoop(*args.loop);
    }
    if (args.volume) {
        builder.SetVolume(*args.volume);
    }
    if (args.mute) {
        builder.SetMute(*args.mute);
    }
    if (args.pause) {
        builder.SetPause(*args.pause);
    }
    if (args.pitch) {
        builder.SetPitch(*args.pitch);
    }
    // This re-applies the layers at once, so a live source that already has its clip can start
    // here; the builder's Play then starts it from the beginning.
    if (args.overrideGroupFlags) {
        builder.SetOverrideGroupFlags(*args.overrideGroupFlags);
    }
    if (args.onComplete) {
        builder.SetOnComplete(args.onComplete);
    }
    return builder.Play();
}

// ---------------------------------------------------------------- properties

bool AudioStream::Loop() const {
    const engine::AudioSource* source = _source.Get();
    return source != nullptr && source->isLooping();
}

void AudioStream::SetLoop(bool loop) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetLooping(loop);
    }
}

const std::shared_ptr<engine::AudioClip>& AudioStream::Clip() const {
    const engine::AudioSource* source = _source.Get();
    return source != nullptr ? source->clip() : kNoClip;
}

void AudioStream::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetClip(std::move(clip));
    }
}

float AudioStream::Pitch() const {
    const engine::AudioSource* source = _source.Get();
    return source != nullptr ? source->pitch() : 1.0f;
}

// Lasts until the next pitch event from a layer, which overwrites it with the combined pitch.
void AudioStream::SetPitch(float pitch) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetPitch(pitch);
    }
}

void AudioStream::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags) {
    _overrideGroupFlags = flags;
    InternalUpdate();
}

// Adds to the list: earlier callbacks stay and run first.
void AudioStream::SetOnComplete(std::function<void()> callback) {
    _onComplete.push_back(std::move(callback));
}

// ---------------------------------------------------------------- playback

void AudioStream::Play() {
    engine::AudioSource* source = _source.Get();
    // Without a clip nothing plays, silently; the engine reports a source that is not live.
    if (source != nullptr && source->clip() != nullptr) {
        source->Play();
    }
}

void AudioStream::Stop() {
    if (engine::AudioSource* source = _source.Get()) {
        source->Stop();
    }
    // Runs the callbacks even if nothing was playing. The list is empty afterwards, so the next
    // OnFrame does not run them a second time.
    InvokeComplete();
}

void AudioStream::InvokeComplete() {
    // Taken out before running: a callback may hand this very stream out again (the pool
    // returns it first), and the callbacks of that new use must survive.
    std::vector<std::function<void()>> callbacks = std::move(_onComplete);
    _onComplete.clear();
    // A callback that registers another one adds it to _onComplete, not to this local list, so the
    // loop is undisturbed and the new one waits for the next completion.
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

void AudioStream::StartFromBeginning() {
    engine::AudioSource* source = _source.Get();
    // A stream without a clip plays nothing, silently; a pooled stream at rest is not live.
    if (source != nullptr && source->clip() != nullptr && source->isActiveAndEnabled()) {
        source->Play();
    }
}

// A source paused at 2.5 seconds is unpaused and goes on from there. A live one at time 0 that is
// not playing may never have been started, as when it was built with pause on, and unpausing would
// leave it silent, so it is started instead.
void AudioStream::ResumeOrStart() {
    engine::AudioSource* source = _source.Get();
    if (source == nullptr) {
        return;
    }
    if (source->time() != 0.0 || source->isPlaying() || !source->isActiveAndEnabled()) {
        source->UnPause();
    } else {
        StartFromBeginning();
    }
}

void AudioStream::OnFrame() {
    const engine::AudioSource* source = _source.Get();
    // Without the pause test, a stream built with pause on would complete at its first tick, as
    // its source has not started. A source that is gone counts as finished.
    if (!_pause && (source == nullptr || !source->isPlaying())) {
        InvokeComplete();
    }
}

// ---------------------------------------------------------------- layers

AudioSettingsLayer* AudioStream::GlobalLayer() const {
    // Prefers the manager already listened to, so the values read come from the same layer whose
    // events arrive.
    if (IAudioSettingsManager* listened = _listenedGlobal.Get()) {
        return &listened->Settings();
    }
    return &AudioSettingsManager::Instance().Settings();
}

// Null means the group has no say for this property, because there is no group or the override bit
// is set. Callers then leave out the factor or count it as false.
AudioSettingsLayer* AudioStream::GroupLayer(OverrideAudioSettingsFlag bit) const {
    if (_group == nullptr || HasFlag(_overrideGroupFlags, bit)) {
        return nullptr;
    }
    return &_group->Settings();
}

// Own 0.5, global 0.8 and group 0.5 give 0.2; with the Volume override bit set the group drops out
// and the result is 0.4.
float AudioStream::CombinedVolume() const {
    float volume = _settings.Volume() * GlobalLayer()->Volume();
    if (const AudioSettingsLayer* group = GroupLayer(OverrideAudioSettingsFlag::Volume)) {
        volume *= group->Volume();
    }
    return volume;
}

float AudioStream::CombinedPitch() const {
    float pitch = _settings.Pitch() * GlobalLayer()->Pitch();
    if (const AudioSettingsLayer* group = GroupLayer(OverrideAudioSettingsFlag::Pitch)) {
        pitch *= group->Pitch();
    }
    return pitch;
}

bool AudioStream::CombinedMute() const {
    const AudioSettingsLayer* group = GroupLayer(OverrideAudioSettingsFlag::Mute);
    return _settings.Mute() || GlobalLayer()->Mute() || (group != nullptr && group->Mute());
}

bool AudioStream::CombinedPause() const {
    const AudioSettingsLayer* group = GroupLayer(OverrideAudioSettingsFlag::Pause);
    return _settings.Pause() || GlobalLayer()->Pause() || (group != nullptr && group->Pause());
}

// The argument is the new value of one layer alone, so it is ignored and the product is taken
// afresh from all the layers.
void AudioStream::HandleVolumeChanged(float) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetVolume(CombinedVolume());
    }
}

void AudioStream::HandlePitchChanged(float) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetPitch(CombinedPitch());
    }
}

void AudioStream::HandleMute(bool) {
    if (engine::AudioSource* source = _source.Get()) {
        source->SetMuted(CombinedMute());
    }
}

void AudioStream::HandlePause(bool) {
    // Lifting the pause on one layer is not enough while another still holds it; the source then
    // stays paused. The flag is updated even without a source, because OnFrame reads it.
    _pause = CombinedPause();
    engine::AudioSource* source = _source.Get();
    if (source == nullptr) {
        return;
    }
    if (_pause) {
        source->Pause();
    } else {
        ResumeOrStart();
    }
}

// More than a refresh: with no pause in force, a live source that has a clip and stands at time 0
// is started.
void AudioStream::InternalUpdate() {
    _pause = CombinedPause();
    engine::AudioSource* source = _source.Get();
    if (source == nullptr) {
        return;
    }
    source->SetVolume(CombinedVolume());
    source->SetMuted(CombinedMute());
    if (_pause) {
        source->Pause();
    } else {
        ResumeOrStart();
    }
}

// StopListening must mirror these four pairs; a handler added here alone would stay subscribed
// after the stream has left the layer.
void AudioStream::Listen(AudioSettingsLayer& layer) {
    layer.OnVolumeChanged().Subscribe(*this, &AudioStream::HandleVolumeChanged);
    layer.OnPitchChanged().Subscribe(*this, &AudioStream::HandlePitchChanged);
    layer.OnMute().Subscribe(*this, &AudioStream::HandleMute);
    layer.OnPause().Subscribe(*this, &AudioStream::HandlePause);
}

void AudioStream::StopListening(AudioSettingsLayer& layer) {
    layer.OnVolumeChanged().Unsubscribe(*this, &AudioStream::HandleVolumeChanged);
    layer.OnPitchChanged().Unsubscribe(*this, &AudioStream::HandlePitchChanged);
    layer.OnMute().Unsubscribe(*this, &AudioStream::HandleMute);
    layer.OnPause().Unsubscribe(*this, &AudioStream::HandlePause);
}

// Reset and the builder's Play both call this, so a repeated call has to find the work done: a
// flag covers the own layer, the remembered manager covers the global one.
void AudioStream::SubscribeSettings() {
    if (!_listensToOwn) {
        Listen(_settings);
        _listensToOwn = true;
    }
    IAudioSettingsManager& manager = AudioSettingsManager::Instance();
    if (_listenedGlobal == &manager) {
        return;
    }
    // A global layer listened to before belongs to a manager that has gone since.
    _listenedGlobal = &manager;
    Listen(manager.Settings());
}

void AudioStream::UnsubscribeSettings() {
    if (_listensToOwn) {
        StopListening(_settings);
        _listensToOwn = false;
    }
    // Null when the manager has gone, and its layer with it, so there is nothing left to
    // unsubscribe from.
    if (IAudioSettingsManager* listened = _listenedGlobal.Get()) {
        StopListening(listened->Settings());
    }
    _listenedGlobal.Reset();
}

// The old group is left before _group changes, since both leaving steps go through that pointer.
// Null just leaves; passing the current group leaves it and joins again.
void AudioStream::SetGroup(IAudioGroup* group) {
    if (_group != nullptr) {
        StopListening(_group->Settings());
        _group->Remove(*this);
    }
    _group = group;
    if (_group != nullptr) {
        _group->Add(*this);
        Listen(_group->Settings());
    }
}

void AudioStream::ForgetGroup(const IAudioGroup& group) {
    // The comparison keeps a group the stream has already left from clearing a newer membership.
    // No unsubscribing is needed, as the events belong to the layer inside the departing group.
    if (_group == &group) {
        _group = nullptr;
    }
}

void AudioStream::Reset() {
    // Stop listening before the layer is reset: clearing its pause raises an event, and
    // HandlePause could then start the old clip.
    UnsubscribeSettings();
    SetGroup(nullptr);
    _id.reset();
    _pause = false;
    _settings.Reset();
    // Pending callbacks are dropped without being run, so deactivating a stream does not complete
    // it.
    _onComplete.clear();
    if (engine::AudioSource* source = _source.Get()) {
        source->SetLooping(false);
        source->SetClip(nullptr);
        // Written directly because InternalUpdate leaves pitch alone.
        source->SetPitch(1.0f);
    }
    _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    SubscribeSettings();
    // The clip is already gone, so this brings volume, mute and pause up to date without starting
    // anything.
    InternalUpdate();
}

void AudioStream::OnDisabled() {
    if (gameObject().isDestroyRequested()) {
        // Going for good: let go of the layers, but reach for no service (they may be going too).
        UnsubscribeSettings();
        SetGroup(nullptr);
        return;
    }
    Reset();
}

void AudioStream::OnDestroyed() {
    // Does nothing further when OnDisabled has already let go: the flag, the remembered manager
    // and the group pointer are all cleared by then.
    UnsubscribeSettings();
    SetGroup(nullptr);
}

// ---------------------------------------------------------------- builder

AudioStream::Builder::Builder(AudioStream& stream) : _stream(stream) {
    // Reset also subscribes the stream, so what the setters write to its own layer reaches the
    // source through events.
    stream.Reset();
}

// With no reset, the stream does not listen to its own or the global layer until Play subscribes
// it.
AudioStream::Builder::Builder(engine::AudioSource& source) : _stream(CreateFromSource(source)) {
}

AudioStream::Builder& AudioStream::Builder::operator=(Builder&& other) noexcept {
    if (this != &other) {
        // The stream held so far goes back to its pool first; overwriting the reference would
        // leave it unreturned.
        Dispose();
        _stream = std::move(other._stream);
        // Emptied so that the other builder's destructor does not return the stream now held here.
        other._stream.Reset();
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetClip(std::move(clip));
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetLoop(bool loop) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetLoop(loop);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetID(std::optional<std::string> id) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetID(std::move(id));
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetVolume(float volume) {
    if (AudioStream* stream = _stream.Get()) {
        stream->_settings.SetVolume(volume);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetPitch(float pitch) {
    if (AudioStream* stream = _stream.Get()) {
        stream->_settings.SetPitch(pitch);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetMute(bool mute) {
    if (AudioStream* stream = _stream.Get()) {
        stream->_settings.SetMute(mute);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetPause(bool pause) {
    if (AudioStream* stream = _stream.Get()) {
        stream->_settings.SetPause(pause);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetGroup(IAudioGroup* group) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetGroup(group);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetOverrideGroupFlags(flags);
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetOnComplete(std::function<void()> callback) {
    if (AudioStream* stream = _stream.Get()) {
        stream->SetOnComplete(std::move(callback));
    }
    return *this;
}

AudioStreamHandle AudioStream::Builder::Play() {
    AudioStream* stream = _stream.Get();
    if (stream == nullptr) {
        return {};
    }
    // The group is joined before the layers are re-applied, so its volume, mute and pause already
    // count when the source starts.
    if (stream->_group == nullptr) {
        stream->SetGroup(AudioGroupManager::Instance().DefaultGroup());
    }
    stream->SubscribeSettings();
    stream->InternalUpdate();
    // The same rule as CombinedPause. A paused stream is not started here; HandlePause starts it
    // once the last pause is lifted.
    bool paused = stream->_settings.Pause() || stream->GlobalLayer()->Pause();
    if (stream->_group != nullptr &&
        !HasFlag(stream->_overrideGroupFlags, OverrideAudioSettingsFlag::Pause)) {
        paused = paused || stream->_group->Settings().Pause();
    }
    if (!paused) {
        stream->Play();
    }
    // Emptied before returning, or the destructor's Dispose would send the playing stream back to
    // its pool.
    _stream.Reset();
    return AudioStreamHandle(PooledRef<AudioStream>(stream));
}

void AudioStream::Builder::Dispose() {
    AudioStream* stream = _stream.Get();
    // Forgotten before Return runs, so a second Dispose finds nothing to give back.
    _stream.Reset();
    if (stream == nullptr) {
        return;
    }
    // A stream made on a caller's source may have no such element; it then stays on its object,
    // still configured.
    if (auto* element = stream->gameObject().GetComponent<PoolableElement>()) {
        element->Return();
    }
}

} // namespace Marlin
