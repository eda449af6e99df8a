#pragma once

#include "engine/platform/HapticsBackend.h"

#include <cstdint>

namespace Marlin {

// One rumble pulse for a game controller's two motors: the low-frequency (heavy) and the
// high-frequency (light) motor, each at a strength from 0 (off) to 1 (full), for a duration.
struct RumblePattern {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    int durationMs = 0;
};

// The pulse a rumble backend plays for each preset. Impacts are short and grow from soft to
// heavy; rigid is sharp (high motor only, very short); notifications last longer so they read as
// a message rather than a knock; selection is the lightest tick.
constexpr RumblePattern RumblePatternFor(engine::HapticPreset preset) {
    switch (preset) {
    case engine::HapticPreset::SoftImpact:
        return {0.35f, 0.10f, 40};
    case engine::HapticPreset::LightImpact:
        return {0.20f, 0.45f, 25};
    case engine::HapticPreset::MediumImpact:
        return {0.55f, 0.55f, 40};
    case engine::HapticPreset::HeavyImpact:
        return {1.00f, 0.70f, 60};
    case engine::HapticPreset::RigidImpact:
        return {0.00f, 1.00f, 20};
    case engine::HapticPreset::Success:
        return {0.45f, 0.80f, 90};
    case engine::HapticPreset::Warning:
        return {0.70f, 0.50f, 120};
    case engine::HapticPreset::Failure:
        return {0.90f, 0.90f, 160};
    case engine::HapticPreset::Selection:
        return {0.00f, 0.35f, 15};
    }
    return {};
}

// A strength of 0..1 as the 16-bit motor magnitude controller APIs take; out of range (and NaN)
// is clamped to the nearest end, NaN to 0.
constexpr std::uint16_t RumbleMagnitude(float strength) {
    if (!(strength > 0.0f)) {
        return 0;
    }
    if (strength >= 1.0f) {
        return 65535;
    }
    return static_cast<std::uint16_t>(strength * 65535.0f + 0.5f);
}

} // namespace Marlin
