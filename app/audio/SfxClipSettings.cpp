/*
 * Turns a catalogue entry into a builder around one pooled stream. The chosen variant's factors
 * apply alone, or multiplied by the entry's own under advanced settings. Draws run in a fixed
 * order, so reordering them changes what a given generator state produces.
 */
#include "app/audio/SfxClipSettings.h"

#include "app/audio/AudioGroupManager.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cctype>

namespace Marlin {
namespace {

// Empty text counts as blank, because all_of holds on an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

bool SfxClipSettings::IsValidSingletone() const {
    return _singletone && !IsBlank(Id());
}

bool SfxClipSettings::IsInvalidSingletone() const {
    return _singletone && IsBlank(Id());
}

std::optional<AudioStream::Builder> SfxClipSettings::GetStreamBuilder(engine::Random& random) const {
    if (_sfxElements.empty()) {
        return std::nullopt;
    }
    AudioStream::Builder builder = AudioStream::GetBuilder();
    // Relies on the integer Range leaving out its upper end: three variants must give 0, 1 or 2.
    const SfxElement& element =
        _sfxElements[static_cast<std::size_t>(random.Range(0, static_cast<int>(_sfxElements.size())))];
    builder.SetClip(element.AudioClip());
    if (!_advancedSettings) {
        const float volume = element.GetVolume(random);
        const float pitch = element.GetPitch(random);
        builder.SetVolume(volume).SetPitch(pitch);
        return builder;
    }
    builder.SetID(Id());
    // Drawn in its own statement because C++ leaves the operand order of a product open; 0.5 here
    // and 0.8 from the variant give 0.4.
    const float entryVolume = _volume.Draw(random);
    const float volume = entryVolume * element.GetVolume(random);
    builder.SetVolume(volume);
    const float entryPitch = _pitch.Draw(random);
    const float pitch = entryPitch * element.GetPitch(random);
    builder.SetPitch(pitch);
    IAudioGroupManager& groups = AudioGroupManager::Instance();
    builder.SetGroup(_useCustomGroup ? groups.GetGroup(_customGroup) : groups.DefaultGroup());
    builder.SetLoop(_isLoop);
    builder.SetOverrideGroupFlags(_overrideAudioGroupSettings);
    return builder;
}

} // namespace Marlin
