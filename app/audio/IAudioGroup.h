#pragma once

#include "app/audio/IAudioSettingsLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Marlin {

class IAudioStream;

// A named set of streams sharing one settings layer. Ids and clip names compare exactly
// (case-sensitive). Look-ups answer none (null / nullopt) when their argument is none.
class IAudioGroup : public IAudioSettingsContainer {
public:
    virtual const std::string& ID() const = 0;

    // Appends a stream (no duplicate test) / removes its first occurrence (false when absent).
    // Streams join and leave by themselves; other callers have no need of these.
    virtual void Add(IAudioStream& stream) = 0;
    virtual bool Remove(IAudioStream& stream) = 0;

    // The first stream in join order whose id equals `id`; a stream without an id never matches.
    virtual IAudioStream* GetStream(const std::optional<std::string>& id) const = 0;
    // The first stream whose current clip is that very clip.
    virtual IAudioStream* GetStreamByClip(const engine::AudioClip* clip) const = 0;
    // The first stream whose current clip's name equals `clipName`; streams without a clip never match.
    virtual IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const = 0;
    // Every match in join order; empty when nothing matches.
    virtual std::optional<std::vector<IAudioStream*>>
    GetStreams(const std::optional<std::string>& id) const = 0;
    virtual std::optional<std::vector<IAudioStream*>>
    GetStreamsByClip(const engine::AudioClip* clip) const = 0;
    virtual std::optional<std::vector<IAudioStream*>>
    GetStreamsByClip(const std::optional<std::string>& clipName) const = 0;
};

// The application's groups: created on demand by id, two of them named for everyone.
class IAudioGroupManager {
public:
    virtual ~IAudioGroupManager() = default;

    // "Default": where streams without a group of their own play. "Music": the music.
    virtual IAudioGroup* DefaultGroup() const = 0;
    virtual IAudioGroup* MusicGroup() const = 0;
    // The first group with this id, created (and appended) when there is none; null for none.
    virtual IAudioGroup* GetGroup(const std::optional<std::string>& id) = 0;

    // Each group asked in creation order; the first answer. Null for none or no match.
    virtual IAudioStream* GetStream(const std::optional<std::string>& id) const = 0;
    virtual IAudioStream* GetStreamByClip(const engine::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const = 0;
    // Every group's matches, group by group in creation order; empty (never none) for none.
    virtual std::vector<IAudioStream*> GetStreams(const std::optional<std::string>& id) const = 0;
    virtual std::vector<IAudioStream*> GetStreamsByClip(const engine::AudioClip* clip) const = 0;
    virtual std::vector<IAudioStream*> GetStreamsByClip(const std::optional<std::string>& clipName) const = 0;
};

} // namespace Marlin
