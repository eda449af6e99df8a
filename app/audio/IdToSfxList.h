#pragma once

#include "app/audio/SfxClipSettings.h"
#include "utils/SerializedDictionary.h"

#include <string>

namespace Marlin {

// Sound-effect ids to their catalogue entries, stored as two parallel lists.
class IdToSfxDictionary : public Driftwood::Utils::SerializedDictionary<std::string, SfxClipSettings> {
public:
    using SerializedDictionary::SerializedDictionary;
};

// A catalogue asset: one dictionary of entries. The sound-effect player merges every asset of
// this type in the resource store at its creation.
class IdToSfxList {
public:
    IdToSfxList() = default;
    explicit IdToSfxList(Marlin::IdToSfxDictionary dictionary) : _idToSfxDictionary(std::move(dictionary)) {}

    const Marlin::IdToSfxDictionary& IdToSfxDictionary() const { return _idToSfxDictionary; }

private:
    friend class SFXManager; // fills in each entry's dictionary id
    Marlin::IdToSfxDictionary _idToSfxDictionary;
};

} // namespace Marlin
