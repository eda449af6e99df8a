/*
 * Creates groups on demand and answers stream searches by asking each group in creation order. The
 * groups do the matching; the two templates here only combine their answers, either stopping at
 * the first hit or joining the lists. SetUp must run before DefaultGroup or MusicGroup is used,
 * since both pointers are null until then.
 */
#include "app/audio/AudioGroupManager.h"

#include <algorithm>

namespace Marlin {
namespace {

// Group order outranks join order across groups: with a match in both "Music" and "Default", the
// "Music" stream is returned even if the other joined its group earlier.
template <class Ask>
IAudioStream* FirstAnswer(const std::vector<std::unique_ptr<AudioGroup>>& groups, Ask ask) {
    for (const auto& group : groups) {
        if (IAudioStream* found = ask(*group)) {
            return found;
        }
    }
    return nullptr;
}

template <class Ask>
std::vector<IAudioStream*> AllAnswers(const std::vector<std::unique_ptr<AudioGroup>>& groups, Ask ask) {
    std::vector<IAudioStream*> all;
    for (const auto& group : groups) {
        // A group answers nullopt when the key itself is missing; that adds nothing, so the caller
        // gets an empty vector instead of nullopt.
        if (std::optional<std::vector<IAudioStream*>> found = ask(*group)) {
            all.insert(all.end(), found->begin(), found->end());
        }
    }
    return all;
}

} // namespace

void AudioGroupManager::SetUp() {
    _musicGroup = GetGroup(Constants::MusicGroupID);
    _defaultGroup = GetGroup(Constants::DefaultGroupID);
}

IAudioGroup* AudioGroupManager::GetGroup(const std::optional<std::string>& id) {
    if (!id) {
        return nullptr;
    }
    // Compares with the group's present id, so after SetID a group is found under the new id only,
    // and asking for the old one creates another group.
    auto it = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g->ID() == *id; });
    if (it != _groups.end()) {
        return it->get();
    }
    // The vector holds unique_ptrs, so a group stays at its address when the vector grows and
    // pointers handed out earlier remain valid.
    _groups.push_back(std::make_unique<AudioGroup>(*id));
    return _groups.back().get();
}

IAudioStream* AudioGroupManager::GetStream(const std::optional<std::string>& id) const {
    return FirstAnswer(_groups, [&](const AudioGroup& g) { return g.GetStream(id); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const engine::AudioClip* clip) const {
    return FirstAnswer(_groups, [&](const AudioGroup& g) { return g.GetStreamByClip(clip); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const std::optional<std::string>& clipName) const {
    return FirstAnswer(_groups, [&](const AudioGroup& g) { return g.GetStreamByClip(clipName); });
}

std::vector<IAudioStream*> AudioGroupManager::GetStreams(const std::optional<std::string>& id) const {
    return AllAnswers(_groups, [&](const AudioGroup& g) { return g.GetStreams(id); });
}

std::vector<IAudioStream*> AudioGroupManager::GetStreamsByClip(const engine::AudioClip* clip) const {
    return AllAnswers(_groups, [&](const AudioGroup& g) { return g.GetStreamsByClip(clip); });
}

std::vector<IAudioStream*>
AudioGroupManager::GetStreamsByClip(const std::optional<std::string>& clipName) const {
    return AllAnswers(_groups, [&](const AudioGroup& g) { return g.GetStreamsByClip(clipName); });
}

} // namespace Marlin
