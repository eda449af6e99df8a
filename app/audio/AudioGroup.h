#pragma once

#include "app/audio/AudioSettingsLayer.h"
#include "app/audio/IAudioGroup.h"

#include <string>
#include <vector>

namespace Marlin {

// A named group of streams with its own settings layer (volume 1, pitch 1, not muted, not
// paused at construction). The group does not own its streams; they join and leave by
// themselves. A group that goes first tells its streams, so none keeps pointing at it.
class AudioGroup final : public IAudioGroup {
public:
    explicit AudioGroup(std::string id) : _id(std::move(id)) {}
    ~AudioGroup() override;
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    AudioSettingsLayer& Settings() override { return _settings; }

    void Add(IAudioStream& stream) override;
    bool Remove(IAudioStream& stream) override;
    // The streams in join order.
    const std::vector<IAudioStream*>& Streams() const { return _streams; }

    IAudioStream* GetStream(const std::optional<std::string>& id) const override;
    IAudioStream* GetStreamByClip(const engine::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const override;
    std::optional<std::vector<IAudioStream*>> GetStreams(const std::optional<std::string>& id) const override;
    std::optional<std::vector<IAudioStream*>> GetStreamsByClip(const engine::AudioClip* clip) const override;
    std::optional<std::vector<IAudioStream*>>
    GetStreamsByClip(const std::optional<std::string>& clipName) const override;

private:
    std::string _id;
    std::vector<IAudioStream*> _streams;
    AudioSettingsLayer _settings;
};

} // namespace Marlin
