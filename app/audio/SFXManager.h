#pragma once

#include "app/audio/AudioStream.h"
#include "app/audio/IdToSfxList.h"
#include "app/core/MarlinService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Marlin {

// Plays sound effects by id. At set-up it merges every IdToSfxList asset of the resource store,
// in the order the store returns them, into one catalogue: an id defined twice takes the entry
// that came first. The catalogue is built once; assets added later are not seen.
class SFXManager : public MarlinService<SFXManager> {
public:
    static const char* ServiceName() { return "SFXManager"; }

    // Builds the request and plays it: the playing stream, or none when the entry has no
    // variants. An unknown id plays a silent stream (nothing logged).
    AudioStreamHandle Play(const std::string& id, bool autoStopSingleton);
    // The request before it plays, for callers that adjust it and call Play on the builder.
    // Unknown id: a builder of a silent pooled stream. A valid singleton with
    // `autoStopSingleton` first stops the first stream carrying `id` in any group (its
    // completion callbacks run, so it goes back to its pool). None when the entry has no variants.
    std::optional<AudioStream::Builder> GetStreamBuilder(const std::string& id, bool autoStopSingleton);

    // The merged catalogue, by id (exact, case-sensitive).
    const std::map<std::string, const SfxClipSettings*>& IdToSfxCombinedDictionary() const {
        return _idToSfxCombinedDictionary;
    }

protected:
    void SetUp() override;
    bool DeactivatesDuplicate() const override { return false; }

private:
    // The assets stay alive with the catalogue, whose entries live inside them.
    std::vector<std::shared_ptr<IdToSfxList>> _lists;
    std::map<std::string, const SfxClipSettings*> _idToSfxCombinedDictionary;
};

} // namespace Marlin
