#pragma once

#include "app/audio/AudioGroup.h"
#include "app/audio/IAudioGroup.h"
#include "app/core/MarlinService.h"

#include <memory>
#include <vector>

namespace Marlin {

// The application's audio groups. At set-up it makes "Music" and then "Default", so those are
// always the first two; more appear when someone asks for them by id. Groups are never removed.
class AudioGroupManager : public MarlinService<AudioGroupManager, IAudioGroupManager>,
                          public IAudioGroupManager {
public:
    static const char* ServiceName() { return "AudioGroupManager"; }

    struct Constants {
        static constexpr const char* DefaultGroupID = "Default";
        static constexpr const char* MusicGroupID = "Music";
    };

    IAudioGroup* DefaultGroup() const override { return _defaultGroup; }
    IAudioGroup* MusicGroup() const override { return _musicGroup; }
    IAudioGroup* GetGroup(const std::optional<std::string>& id) override;
    // Every group in creation order.
    const std::vector<std::unique_ptr<AudioGroup>>& Groups() const { return _groups; }

    IAudioStream* GetStream(const std::optional<std::string>& id) const override;
    IAudioStream* GetStreamByClip(const engine::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(const std::optional<std::string>& clipName) const override;
    std::vector<IAudioStream*> GetStreams(const std::optional<std::string>& id) const override;
    std::vector<IAudioStream*> GetStreamsByClip(const engine::AudioClip* clip) const override;
    std::vector<IAudioStream*> GetStreamsByClip(const std::optional<std::string>& clipName) const override;

protected:
    void SetUp() override;

private:
    std::vector<std::unique_ptr<AudioGroup>> _groups;
    IAudioGroup* _defaultGroup = nullptr;
    IAudioGroup* _musicGroup = nullptr;
};

} // namespace Marlin
