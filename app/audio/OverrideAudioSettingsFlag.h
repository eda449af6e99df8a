#pragma once

namespace Marlin {

// Group settings a stream ignores; a bit set with fixed values. The global layer always applies.
enum class OverrideAudioSettingsFlag : int {
    None = 0,
    Volume = 1,
    Mute = 2,
    Pause = 4,
    Pitch = 8,
};

constexpr OverrideAudioSettingsFlag operator|(OverrideAudioSettingsFlag a, OverrideAudioSettingsFlag b) {
    return static_cast<OverrideAudioSettingsFlag>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr OverrideAudioSettingsFlag operator&(OverrideAudioSettingsFlag a, OverrideAudioSettingsFlag b) {
    return static_cast<OverrideAudioSettingsFlag>(static_cast<int>(a) & static_cast<int>(b));
}
// Whether every bit of `bit` is set in `flags`.
constexpr bool HasFlag(OverrideAudioSettingsFlag flags, OverrideAudioSettingsFlag bit) {
    return (flags & bit) == bit;
}

} // namespace Marlin
