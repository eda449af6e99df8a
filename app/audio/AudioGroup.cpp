/*
 * Keeps a list of plain stream pointers in join order and searches it by id, clip or clip name.
 * Single lookups stop at the first match, so the stream that joined earliest wins; the plural ones
 * collect all matches in the same order. Membership is driven from the stream's side:
 * AudioStream::SetGroup calls Add and Remove while it updates its own group pointer, and the two
 * must stay in step.
 */
#include "app/audio/AudioGroup.h"

#include "app/audio/AudioStream.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Marlin {
namespace {

// The has_value test comes first because reading an empty optional is undefined; a stream without
// an id matches no id.
bool HasId(const IAudioStream& stream, const std::string& id) {
    return stream.ID().has_value() && *stream.ID() == id;
}

// Compares the clip object, not its name. A null `clip` would match every stream that has no clip,
// so the callers turn null away first.
bool HasClip(const IAudioStream& stream, const engine::AudioClip* clip) {
    return stream.Clip().get() == clip;
}

bool HasClipNamed(const IAudioStream& stream, const std::string& clipName) {
    return stream.Clip() != nullptr && stream.Clip()->name() == clipName;
}

template <class Match> IAudioStream* First(const std::vector<IAudioStream*>& streams, Match match) {
    auto it = std::find_if(streams.begin(), streams.end(), [&](IAudioStream* s) { return match(*s); });
    return it != streams.end() ? *it : nullptr;
}

template <class Match>
std::vector<IAudioStream*> All(const std::vector<IAudioStream*>& streams, Match match) {
    std::vector<IAudioStream*> found;
    std::copy_if(streams.begin(), streams.end(), std::back_inserter(found),
                 [&](IAudioStream* s) { return match(*s); });
    return found;
}

} // namespace

AudioGroup::~AudioGroup() {
    // Streams still in the group must not reach back into it later.
    const std::vector<IAudioStream*> streams = std::move(_streams);
    // The list has already been moved out, and ForgetGroup clears the stream's pointer without
    // calling Remove, so nothing alters the sequence during this loop.
    for (IAudioStream* stream : streams) {
        if (auto* audioStream = dynamic_cast<AudioStream*>(stream)) {
            audioStream->ForgetGroup(*this);
        }
    }
}

// Does not look for duplicates: a stream added twice is listed twice, and one Remove takes out
// only the earlier entry.
void AudioGroup::Add(IAudioStream& stream) {
    _streams.push_back(&stream);
}

bool AudioGroup::Remove(IAudioStream& stream) {
    auto it = std::find(_streams.begin(), _streams.end(), &stream);
    if (it == _streams.end()) {
        return false;
    }
    _streams.erase(it);
    return true;
}

IAudioStream* AudioGroup::GetStream(const std::optional<std::string>& id) const {
    if (!id) {
        return nullptr;
    }
    return First(_streams, [&](const IAudioStream& s) { return HasId(s, *id); });
}

IAudioStream* AudioGroup::GetStreamByClip(const engine::AudioClip* clip) const {
    if (clip == nullptr) {
        return nullptr;
    }
    return First(_streams, [&](const IAudioStream& s) { return HasClip(s, clip); });
}

IAudioStream* AudioGroup::GetStreamByClip(const std::optional<std::string>& clipName) const {
    if (!clipName) {
        return nullptr;
    }
    return First(_streams, [&](const IAudioStream& s) { return HasClipNamed(s, *clipName); });
}

// Tells two cases apart: nullopt means no id was asked for, an empty vector means that no stream
// has the id.
std::optional<std::vector<IAudioStream*>> AudioGroup::GetStreams(const std::optional<std::string>& id) const {
    if (!id) {
        return std::nullopt;
    }
    return All(_streams, [&](const IAudioStream& s) { return HasId(s, *id); });
}

std::optional<std::vector<IAudioStream*>> AudioGroup::GetStreamsByClip(const engine::AudioClip* clip) const {
    if (clip == nullptr) {
        return std::nullopt;
    }
    return All(_streams, [&](const IAudioStream& s) { return HasClip(s, clip); });
}

std::optional<std::vector<IAudioStream*>>
AudioGroup::GetStreamsByClip(const std::optional<std::string>& clipName) const {
    if (!clipName) {
        return std::nullopt;
    }
    return All(_streams, [&](const IAudioStream& s) { return HasClipNamed(s, *clipName); });
}

} // namespace Marlin
