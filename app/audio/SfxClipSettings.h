#pragma once

#include "app/audio/AudioStream.h"
#include "app/audio/OverrideAudioSettingsFlag.h"
#include "app/audio/SfxElement.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Marlin {

// One catalogue entry: its clip variants and, with advanced settings, its own volume and pitch
// factors, singleton flag, id, loop, group and group-override flags. Without advanced settings a
// request takes only a clip, a volume and a pitch from the chosen variant (the singleton test
// still reads the flag and the effective id). Setters chain, for content code.
class SfxClipSettings : public FixedOrRandomVolumeAndPitch<SfxClipSettings> {
public:
    // One default variant, as a new entry has.
    SfxClipSettings() : _sfxElements(1) {}

    const std::vector<SfxElement>& SfxElements() const { return _sfxElements; }
    bool AdvancedSettings() const { return _advancedSettings; }
    bool UseCustomId() const { return _useCustomId; }
    bool IsLoop() const { return _isLoop; }
    bool UseCustomGroup() const { return _useCustomGroup; }
    const std::string& CustomGroup() const { return _customGroup; }
    OverrideAudioSettingsFlag OverrideAudioGroupSettings() const { return _overrideAudioGroupSettings; }

    // The stream id: the custom id when used, else the key the entry was found under.
    const std::string& Id() const { return _useCustomId ? _id : _dictionaryId; }
    bool IsSingletone() const { return _singletone; }
    // A singleton whose id is neither empty nor only white space; only these are ever cut.
    bool IsValidSingletone() const;
    // A singleton without a usable id.
    bool IsInvalidSingletone() const;
    const std::string& DictionaryId() const { return _dictionaryId; }
    void SetDictionaryId(std::string dictionaryId) { _dictionaryId = std::move(dictionaryId); }

    SfxClipSettings& SetSfxElements(std::vector<SfxElement> elements) {
        _sfxElements = std::move(elements);
        return *this;
    }
    SfxClipSettings& SetAdvancedSettings(bool advanced) {
        _advancedSettings = advanced;
        return *this;
    }
    SfxClipSettings& SetSingletone(bool singletone) {
        _singletone = singletone;
        return *this;
    }
    SfxClipSettings& SetUseCustomId(bool useCustomId) {
        _useCustomId = useCustomId;
        return *this;
    }
    SfxClipSettings& SetId(std::string id) {
        _id = std::move(id);
        return *this;
    }
    SfxClipSettings& SetIsLoop(bool loop) {
        _isLoop = loop;
        return *this;
    }
    SfxClipSettings& SetUseCustomGroup(bool useCustomGroup) {
        _useCustomGroup = useCustomGroup;
        return *this;
    }
    SfxClipSettings& SetCustomGroup(std::string group) {
        _customGroup = std::move(group);
        return *this;
    }
    SfxClipSettings& SetOverrideAudioGroupSettings(OverrideAudioSettingsFlag flags) {
        _overrideAudioGroupSettings = flags;
        return *this;
    }

    // A pooled stream set up from one variant picked uniformly at random: clip, volume and
    // pitch; with advanced settings also the id, the entry's factors (times the variant's),
    // the group ("Default" unless a custom one, made when new), loop and override flags. None
    // when the entry has no variants (then no stream is taken). Draws from `random` in this
    // order: variant, entry volume, variant volume, entry pitch, variant pitch (only the draws
    // the flags call for).
    std::optional<AudioStream::Builder> GetStreamBuilder(engine::Random& random) const;

private:
    std::vector<SfxElement> _sfxElements;
    bool _advancedSettings = false;
    bool _singletone = false;
    bool _useCustomId = false;
    std::string _id;
    std::string _dictionaryId;
    bool _isLoop = false;
    bool _useCustomGroup = false;
    std::string _customGroup = "Default";
    OverrideAudioSettingsFlag _overrideAudioGroupSettings = OverrideAudioSettingsFlag::None;
};

} // namespace Marlin
