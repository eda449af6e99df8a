/*
 * Merges the catalogue assets into one id-to-entry map and turns ids into playing streams. The map
 * points into entries owned by the loaded lists, so those lists must outlive it. Play builds on
 * the same request path as callers that adjust the builder themselves, so both get the singleton
 * cut.
 */
#include "app/audio/SFXManager.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioStreamExtensions.h"
#include "engine/resources/ResourceStore.h"

namespace Marlin {

void SFXManager::SetUp() {
    _lists = engine().resources().LoadAll<IdToSfxList>();
    for (const auto& list : _lists) {
        if (list == nullptr) {
            continue;
        }
        for (auto& [id, entry] : list->_idToSfxDictionary) {
            // Needed before any request: without a custom id, this key is the entry's effective
            // id.
            entry.SetDictionaryId(id);
            _idToSfxCombinedDictionary.emplace(id, &entry); // the first one loaded stays
        }
    }
}

std::optional<AudioStream::Builder> SFXManager::GetStreamBuilder(const std::string& id,
                                                                 bool autoStopSingleton) {
    auto it = _idToSfxCombinedDictionary.find(id);
    if (it == _idToSfxCombinedDictionary.end()) {
        return AudioStream::GetBuilder();
    }
    const SfxClipSettings& entry = *it->second;
    if (autoStopSingleton && entry.IsValidSingletone()) {
        // Stopping comes before the new stream is taken, so the old one is back in the pool by
        // then.
        if (IAudioStream* playing = AudioGroupManager::Instance().GetStream(id)) {
            AudioStreamExtensions::Stop(playing);
        }
    }
    return entry.GetStreamBuilder(engine().random());
}

AudioStreamHandle SFXManager::Play(const std::string& id, bool autoStopSingleton) {
    std::optional<AudioStream::Builder> builder = GetStreamBuilder(id, autoStopSingleton);
    return builder ? builder->Play() : AudioStreamHandle();
}

} // namespace Marlin
