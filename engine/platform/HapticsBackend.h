#pragma once

#include <vector>

namespace engine {

// The preset patterns a haptics device can play; how each one feels is the device's matter.
enum class HapticPreset {
    SoftImpact,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    Success,
    Warning,
    Failure,
    Selection,
};

// The platform side of haptics, installed by the front end into the engine's slot
// (Engine::SetHaptics, or with the other backends through InstallBackends). Called on the main
// thread only. A backend whose device is missing or fails plays nothing and
// reports it itself; callers never see an error.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Prepares the device; called once before the first preset is played through this backend.
    virtual void Initialize() = 0;
    // Plays one preset pattern; returns at once (the device plays it on its own time).
    virtual void PlayPreset(HapticPreset preset) = 0;
};

// Plays nothing: for builds and machines without a haptics device.
class NullHapticsBackend final : public HapticsBackend {
public:
    void Initialize() override {}
    void PlayPreset(HapticPreset) override {}
};

// Remembers what it was asked to do, in order: for tests.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    void Initialize() override { ++initializeCount; }
    void PlayPreset(HapticPreset preset) override { played.push_back(preset); }

    int initializeCount = 0;
    std::vector<HapticPreset> played;
};

} // namespace engine
